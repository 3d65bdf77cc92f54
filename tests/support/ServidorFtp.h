/*
 * The FTP test server's address and account come from environment variables, with an empty
 * optional standing for no server at all. A test invokes the macro at its start, which ends the
 * test function with a failure or a skip when the optional is empty; past it, the optional can be
 * dereferenced.
 */
#pragma once

#include <optional>

#include <QString>

namespace forrax::test {

// The FTP server that scripts/test starts (scripts/test-servers, start_ftp).
struct ServidorFtp {
    QString host;
    int port = 0;
    QString usuario;
    QString password;
    QString raiz;  // the folder it serves
};

inline std::optional<ServidorFtp> servidorFtpDePrueba()
{
    // The port alone decides whether there is a server: unset and empty both give nullopt,
    // whatever the other variables hold.
    if (qEnvironmentVariable("FORRAX_TEST_FTP_PORT").isEmpty())
        return std::nullopt;
    return ServidorFtp{qEnvironmentVariable("FORRAX_TEST_FTP_HOST", QStringLiteral("127.0.0.1")),
                       qEnvironmentVariableIntValue("FORRAX_TEST_FTP_PORT"), qEnvironmentVariable("FORRAX_TEST_FTP_USER"),
                       qEnvironmentVariable("FORRAX_TEST_FTP_PASSWORD"), qEnvironmentVariable("FORRAX_TEST_FTP_ROOT")};
}

}  // namespace forrax::test

// Where the test servers are required (scripts/test), a missing one is a failure.
#define REQUIERE_SERVIDOR_FTP()                                                                  \
    do {                                                                                         \
        if (!forrax::test::servidorFtpDePrueba()) {                                              \
            if (qEnvironmentVariableIntValue("FORRAX_REQUIRE_MARIADB"))                          \
                QFAIL("FORRAX_REQUIRE_MARIADB is set but no FTP test server was given");         \
            QSKIP("no FTP test server (FORRAX_TEST_FTP_PORT); scripts/test starts one");         \
        }                                                                                        \
    } while (false)
