// Every test program runs with a home of its own: HOME, the XDG folders and the data
// folder ($FORRAX_HOME) point into a scratch folder made before main() and removed at
// exit, so that no test can read or write the files of the user who runs the suite.
// Linked as an object into each test program, so that no test can forget it.

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Set in the scratch home; a program a test starts inherits its parent's home.
constexpr const char* kMarca = "FORRAX_TEST_CASA";

class CasaAislada {
public:
    CasaAislada()
    {
        if (getenv(kMarca))
            return;
        const char* tmp = getenv("TMPDIR");
        std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/forrax-casa.XXXXXX";
        std::vector<char> ruta(plantilla.begin(), plantilla.end());
        ruta.push_back('\0');
        if (!mkdtemp(ruta.data())) {
            std::perror("forrax tests: no scratch home");
            std::abort();
        }
        raiz_ = ruta.data();
        const fs::path home = raiz_ / "home";
        poner("HOME", home);
        poner("XDG_CONFIG_HOME", home / ".config");
        poner("XDG_DATA_HOME", home / ".local/share");
        poner("XDG_STATE_HOME", home / ".local/state");
        poner("XDG_CACHE_HOME", home / ".cache");
        poner("XDG_RUNTIME_DIR", raiz_ / "run");
        chmod((raiz_ / "run").c_str(), 0700);
        poner("FORRAX_HOME", home / ".local/share/forrax");
        setenv(kMarca, raiz_.c_str(), 1);
    }

    ~CasaAislada()
    {
        if (raiz_.empty())
            return;
        std::error_code ignorado;
        fs::remove_all(raiz_, ignorado);
    }

    CasaAislada(const CasaAislada&) = delete;
    CasaAislada& operator=(const CasaAislada&) = delete;

private:
    static void poner(const char* variable, const fs::path& carpeta)
    {
        fs::create_directories(carpeta);
        setenv(variable, carpeta.c_str(), 1);
    }

    fs::path raiz_;
};

const CasaAislada casa;

}  // namespace
