#pragma once

namespace forrax::app {

// The program's entry: one running copy per data folder, the locale, the
// connection and company settings, the company chooser, the login window and,
// after a login, the main window.
int Main(int argc, char** argv);

}  // namespace forrax::app
