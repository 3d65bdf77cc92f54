/*
 * Process entry point: hands its arguments to Main and returns its exit code.
 */
#include "app/Inicio.h"

int main(int argc, char** argv)
{
    return forrax::app::Main(argc, argv);
}
