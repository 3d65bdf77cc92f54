#include "platform/base/Dialogs.h"

#include <stdexcept>

namespace forrax {

namespace {
Dialogs* installed = nullptr;
}

void Dialogs::info(const QString& text, const QString& title)
{
    message(text, title, MsgIcon::Information);
}

void Dialogs::warning(const QString& text, const QString& title)
{
    message(text, title, MsgIcon::Warning);
}

void Dialogs::critical(const QString& text, const QString& title)
{
    message(text, title, MsgIcon::Critical);
}

bool Dialogs::askYesNo(const QString& text, const QString& title)
{
    return message(text, title, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

Dialogs& Dialogs::instance()
{
    if (!installed)
        throw std::logic_error("no dialogs service installed");
    return *installed;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed = dialogs;
}

}  // namespace forrax
