#pragma once

namespace forrax::ui {

// Loads Qt's own Spanish texts (standard buttons, calendars, file and print dialogs)
// into the running application, whatever the machine's language; false when they are
// not installed.
bool installQtTranslations();

}  // namespace forrax::ui
