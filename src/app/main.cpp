#include "core/Inicio.h"

int main(int argc, char** argv)
{
    return forrax::core::Main(argc, argv);
}
