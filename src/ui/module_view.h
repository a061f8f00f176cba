#pragma once
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kamdex::ui {

// The picture of a device with plug-in modules: the base unit followed by one narrow housing per
// module, the selected one lighter. A click picks a module and tells whoever is bound to the view.
// There is one view for the whole program; the active program window binds it.
class TQ2000Grafik : public QWidget {
    Q_OBJECT
public:
    // The drawing is this many logical units high: the housings reach down to 121.
    static constexpr int kLogicalHeight = 122;
    static constexpr int kWindowHeight = 140;

    explicit TQ2000Grafik(QWidget* parent = nullptr);

    // The program's one view, made on first use over the main window `top`; without `top` only
    // the view that exists, if any.
    static TQ2000Grafik* Shared(QWidget* top);

    void SetModuleCount(int count);
    void SetSelectedModule(int module);
    int ModuleCount() const { return moduleCount_; }
    int ExtentX() const { return extentX_; }
    int SelectedModule() const { return selected_; }

    // Called after the user picked a module, with that module.
    std::function<void(int module)> OnModuleSelect;
    // Which window the view is bound to.
    QPointer<QObject> Owner;

    // The module a press at a point of the window picks; -1 where there is none.
    int ModuleAt(QPoint point, Qt::MouseButton button) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int moduleCount_ = 0;
    int extentX_ = 42;
    int selected_ = -1;
};

} // namespace kamdex::ui
