/*
 * Turns the main window's file questions into Qt file dialogs parented to the window. A cancelled
 * dialog is reported as no file. Saving builds its own dialog so that a default suffix and a
 * suggested name can be set.
 */
#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace kamdex::ui {

namespace {
std::optional<std::string> Chosen(const QString& path)
{
    // Qt gives an empty path when the user cancels, so an empty string never reaches the caller as
    // a file name.
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}
} // namespace

std::optional<std::string> TQtFileDialogs::OpenFile(const std::string& title, const std::string& filter)
{
    return Chosen(QFileDialog::getOpenFileName(parent_, QString::fromStdString(title), {}, QString::fromStdString(filter)));
}

std::optional<std::string> TQtFileDialogs::SaveFile(const std::string& title, const std::string& filter,
                                                    const std::string& suggested)
{
    QFileDialog dialog(parent_, QString::fromStdString(title), {}, QString::fromStdString(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".KDX" appended, so "plant" is saved as "plant.KDX".
    // In save mode the dialog also asks before overwriting an existing file.
    dialog.setDefaultSuffix("KDX");
    dialog.selectFile(QString::fromStdString(suggested));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Chosen(dialog.selectedFiles().first());
}

} // namespace kamdex::ui
