/*
 * Shows the core's messages and questions as Qt message boxes, titled with the application title
 * and parented to the set widget. Questions map the core's button sets to Qt buttons and map the
 * pressed button back to an answer. Status texts go to an optional sink.
 */
#include "ui/gui_user_interaction.h"

#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QApplication>
#include <QMessageBox>

namespace kamdex::ui {

namespace {

QMessageBox::StandardButtons ButtonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::OkAbort: return QMessageBox::Ok | QMessageBox::Abort;
    case Buttons::CancelIgnore: return QMessageBox::Cancel | QMessageBox::Ignore;
    }
    // Reached only for a value outside the enum; a single OK button is then offered.
    return QMessageBox::Ok;
}

Answer AnswerOf(int button, Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    // Any other value Qt reports, such as no button at all, is answered by SafeAnswer for the
    // button set that was offered.
    default: return SafeAnswer(buttons);    // the box was closed otherwise
    }
}

} // namespace

void TGuiUserInteraction::Message(const std::string& text, MessageKind kind)
{
    const QString title = Q(kAppTitle);
    const QString body = QString::fromStdString(text);
    switch (kind) {
    case MessageKind::Information: QMessageBox::information(parent_, title, body); break;
    case MessageKind::Warning: QMessageBox::warning(parent_, title, body); break;
    case MessageKind::Error: QMessageBox::critical(parent_, title, body); break;
    }
}

Answer TGuiUserInteraction::Confirm(const std::string& text, Buttons buttons)
{
    const QString title = Q(kAppTitle);
    // Every question shows the question icon, whatever buttons it offers.
    const int button = QMessageBox::question(parent_, title, QString::fromStdString(text), ButtonsOf(buttons));
    return AnswerOf(button, buttons);
}

void TGuiUserInteraction::Beep()
{
    QApplication::beep();
}

void TGuiUserInteraction::Status(const std::string& text)
{
    // Without a sink the status text is dropped.
    if (status_)
        status_(text);
}

} // namespace kamdex::ui
