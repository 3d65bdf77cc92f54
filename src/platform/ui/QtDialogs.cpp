/*
 * Shows the program's modal boxes over the active window and turns each outcome into a plain
 * value. Every entry point first puts a normal pointer in place of a wait cursor, then builds its
 * dialog on the stack and blocks in exec(). The three file choosers share one routine and differ
 * in mode and filter. A cancelled file dialog gives an empty string, a cancelled text or date an
 * empty optional, and a message box falls back to the mildest of its buttons.
 */
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QInputDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProgramVersion.h"

namespace forrax::ui {

namespace {

// Null when no window of the program is active; the dialog then has no parent.
QWidget* owner()
{
    return QApplication::activeWindow();
}

// A box given no title of its own bears the title of the window that shows it (the work
// window in front, inside the main window), else the program's name; never the bare name
// the window system would put there.
QString titleFor(const QString& title)
{
    if (!title.trimmed().isEmpty())
        return title;
    QWidget* window = owner();
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        const auto* area = main->findChild<QMdiArea*>();
        window = area ? area->activeSubWindow() : nullptr;
    }
    // With the main window active and no work window in front, this is null, so the program's name
    // is used and not the main window's title.
    if (window && !window->windowTitle().trimmed().isEmpty())
        return window->windowTitle();
    return QString::fromLatin1(kProgramTitle);
}

void spanishButtons(QDialogButtonBox* box)
{
    // button() gives null for a button the box lacks, so each is tested before it is renamed.
    if (auto* b = box->button(QDialogButtonBox::Ok))
        b->setText(QStringLiteral("Aceptar"));
    if (auto* b = box->button(QDialogButtonBox::Cancel))
        b->setText(QStringLiteral("Cancelar"));
}

// A box that a routine shows in the middle of a long operation waits for the user
// under the normal pointer; the wait cursor comes back when the box closes.
class NormalPointer {
public:
    NormalPointer()
        : set_(QApplication::overrideCursor() != nullptr)
    {
        // Override cursors form a stack: the arrow goes on top, and the wait cursor stays below it
        // until the arrow is popped.
        if (set_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer()
    {
        // Pops only if the constructor pushed, or it would take off a cursor set by someone else.
        if (set_)
            QApplication::restoreOverrideCursor();
    }
    // A copy would pop the stack a second time.
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    bool set_;
};

// Icons and kinds told from the file's name: Qt's own provider reads the first bytes of a
// file whose name does not tell its kind, as the database file and its -wal and -shm.
class KindsByName : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return icon(info.isRoot() ? Drive : Folder);
        const QMimeType kind = byName(info);
        // Tries the icon of the exact kind, then that of its family, then the plain file icon.
        return QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName(), icon(File)));
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QFileIconProvider::type(info);
        const QMimeType kind = byName(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    QMimeType byName(const QFileInfo& info) const
    {
        // Only the name is passed, and matching by extension does not open the file.
        return kinds_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase kinds_;
};

QString runFileDialog(const QString& title, const QString& start, const QString& filter, QFileDialog::AcceptMode accept,
                      QFileDialog::FileMode mode)
{
    const NormalPointer puntero;
    // Declared before the dialog so that it outlives it: the dialog keeps the pointer without
    // owning it.
    KindsByName kinds;
    QFileDialog dialog(owner(), title, start, filter);
    // Set ahead of the other properties, since a native dialog would not use the icon provider.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&kinds);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

}  // namespace

MsgResult QtDialogs::message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
{
    const NormalPointer puntero;
    QMessageBox box(owner());
    box.setWindowTitle(titleFor(title));
    box.setText(text);
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    // A button the box does not offer stays null, and the code after exec() relies on that to know
    // which ones exist.
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
    case MsgButtons::Ok:
        ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        break;
    case MsgButtons::OkCancel:
        ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        break;
    case MsgButtons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        break;
    }
    box.exec();
    // The buttons are custom ones, so the answer is read from the button clicked and not from what
    // exec() returns.
    const auto* clicked = box.clickedButton();
    // The null test matters: in a box with just "Aceptar", a null click would equal the null `yes`
    // and be taken for a Yes.
    if (clicked && clicked == yes)
        return MsgResult::Yes;
    if (clicked && clicked == no)
        return MsgResult::No;
    if (clicked && clicked == ok)
        return MsgResult::Ok;
    // Reached by Cancel itself or when no button was clicked. The answer is then Cancel if
    // offered, else No, else Ok: a Yes/No box dismissed this way gives No.
    if (cancel)
        return MsgResult::Cancel;
    return no ? MsgResult::No : MsgResult::Ok;
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText,
                                        bool secret)
{
    const NormalPointer puntero;
    QInputDialog dialog(owner());
    dialog.setWindowTitle(titleFor(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setTextEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("Aceptar"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancelling differs from accepting an empty text, which returns an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::showOpenFile(const QString& title, const QString& folder, const QString& filter)
{
    return runFileDialog(title, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtDialogs::showSaveFile(const QString& title, const QString& suggestedPath, const QString& filter)
{
    // AnyFile lets the user type a name that does not exist yet.
    return runFileDialog(title, suggestedPath, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtDialogs::showChooseFolder(const QString& title, const QString& folder)
{
    return runFileDialog(title, folder, {}, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

std::optional<QDate> QtDialogs::chooseDate(const QString& title, const QDate& initial)
{
    const NormalPointer puntero;
    QDialog dialog(owner());
    dialog.setWindowTitle(titleFor(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    // An invalid date opens the calendar on today.
    calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    spanishButtons(buttons);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a day, by double click or Enter, accepts it without the button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The calendar belongs to the dialog, so its date is copied out before the dialog is
    // destroyed.
    return calendar->selectedDate();
}

}  // namespace forrax::ui
