/*
 * Carries out the tour's helpers. Settle and WaitFor run the event loop so that windows lay out
 * and paint. Shoot and ShootWithPopup settle, grab the widget and hand the picture to Save, which
 * refuses single-colour pictures and counts each failure. Documents are built and saved in the
 * tour's temporary folder and opened through the main window.
 */
#include "app/tour.h"

#include "base/user_interaction.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "ui/main_window.h"
#include "ui/program_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace kamdex::app {

void Settle()
{
    // Five rounds of a 20 ms local event loop, about 100 ms in all, so that events posted while
    // handling earlier events are handled too.
    for (int i = 0; i < 5; ++i) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

bool IsBlank(const QImage& picture)
{
    if (picture.isNull())
        return true;
    // Only every third pixel in each direction is compared with the top-left one, so a picture
    // that differs only between the samples still counts as blank.
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            if (picture.pixel(x, y) != first)
                return false;
    return true;
}

TTour::TTour(ui::TSteuerung& window, const std::string& folder)
    : window_(window), folder_(QString::fromStdString(folder))
{
}

bool TTour::Save(const QImage& picture, const char* name)
{
    const QString path = QDir(folder_).filePath(QString(name) + ".png");
    // A blank picture is never written. The order of the && means save is not even tried for it.
    const bool ok = !IsBlank(picture) && picture.save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "FAILED", path.toStdString().c_str());
    failures_ += ok ? 0 : 1;
    return ok;
}

bool TTour::Shoot(QWidget* widget, const char* name)
{
    Settle();
    return Save(widget->grab().toImage(), name);
}

bool TTour::ShootWithPopup(QWidget* widget, QWidget* popup, const char* name)
{
    Settle();
    QPixmap picture = widget->grab();
    QPainter painter(&picture);
    // popup->pos() is a screen position, so it is mapped into the widget's coordinates before the
    // popup's own grab is drawn over the widget's.
    painter.drawPixmap(widget->mapFromGlobal(popup->pos()), popup->grab());
    painter.end();
    return Save(picture.toImage(), name);
}

std::string TTour::MakeDocument(const std::string& model, const std::string& name)
{
    // A model name that is not found falls back to device index 0.
    const int index = DeviceIndexByName(model).value_or(0);
    auto image = NewDocumentImage(index);
    TSilentUserInteraction ui;
    auto filter = TFilterTool::FilterFromImage(std::move(image), ui);
    const std::string path = DocumentPath(name);
    filter->SetName(path);
    filter->SetComment("Presse 3, Linie Nord\nGeändert nach Umbau der Zuführung.");
    SaveDocument(*filter, path);
    return path;
}

std::string TTour::DocumentPath(const std::string& name) const
{
    return QDir(documents_.path()).filePath(QString::fromStdString(name)).toStdString();
}

ui::TBasisNSWForm* TTour::Open(const std::string& path)
{
    window_.OpenDocument(path);
    Settle();
    return window_.ActiveProgramWindow();
}

bool TTour::WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Each round handles events for at most 20 ms. done() is checked once more after the loop, so
    // the result reflects the state when the loop ended.
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void TTour::MaximiseActive()
{
    // Without a window manager the frame may not be the active window; the current child is.
    if (QMdiSubWindow* current = window_.MdiArea()->currentSubWindow())
        current->showMaximized();
}

void TTour::CloseAll()
{
    // CloseConfirmed is set on every form before the close, so no question about unsaved changes
    // stops closeAllSubWindows.
    for (ui::TBasisNSWForm* form : window_.ProgramWindows())
        form->CloseConfirmed = true;
    window_.MdiArea()->closeAllSubWindows();
    Settle();
}

} // namespace kamdex::app
