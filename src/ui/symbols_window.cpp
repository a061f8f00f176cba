/*
 * Builds the user-interface settings page as three side-by-side groups: toolbar check boxes,
 * category check boxes and device selection radio buttons. Each button's object name is the
 * control name under which TSettingsPage stores its value. Each click re-emits one of TSymbole's
 * three signals.
 */
#include "ui/symbols_window.h"

#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

struct TBox {
    const char* name;
    std::string_view caption;
};

constexpr TBox kToolbarBoxes[] = {{"stDatei", kToolbarFile}, {"stZoom", kToolbarZoom}, {"stTransfer", kToolbarTransfer},
                                  {"stWindow", kToolbarWindow}, {"stPortSelect", kToolbarPortSelect}};
constexpr TBox kCategoryBoxes[] = {{"Adapter", kCategoryAdapter}, {"Gateways", kCategoryGateways},
                                   {"Terms", kCategoryTerminals}, {"NSWs", kCategoryCamControllers},
                                   {"others", kCategoryOthers}};
constexpr TBox kSelectionButtons[] = {{"rbList", kDeviceSelectionList}, {"rbShort", kDeviceSelectionShort},
                                      {"rbLong", kDeviceSelectionLong}, {"rbGraphical", kDeviceSelectionGraphical}};

// page must really be a TSymbole, because it is cast to one to connect every button's clicked to
// the given signal. Radio buttons that share the group box as parent are mutually exclusive in Qt.
template <typename TButton>
QGroupBox* Group(std::string_view heading, const auto& boxes, QWidget* page, void (TSymbole::*clicked)())
{
    auto* group = new QGroupBox(Q(heading), page);
    auto* layout = new QVBoxLayout(group);
    for (const TBox& box : boxes) {
        auto* button = new TButton(Q(box.caption), group);
        button->setObjectName(box.name);
        button->setAccessibleName(Q(box.caption));
        QObject::connect(button, &QAbstractButton::clicked, static_cast<TSymbole*>(page), clicked);
        layout->addWidget(button);
    }
    // The stretch keeps the buttons packed at the top of the group.
    layout->addStretch();
    return group;
}

} // namespace

TSymbole::TSymbole(QWidget* parent) : QWidget(parent)
{
    setObjectName("UserInterface");
    setAccessibleName(Q(kUserInterfacePageCaption));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Group<QCheckBox>(kToolbarsHeading, kToolbarBoxes, this, &TSymbole::ToolbarClicked));
    layout->addWidget(Group<QCheckBox>(kCategoriesHeading, kCategoryBoxes, this, &TSymbole::CategoryClicked));
    layout->addWidget(Group<QRadioButton>(kDeviceSelectionHeading, kSelectionButtons, this, &TSymbole::DeviceSelectionClicked));
}

} // namespace kamdex::ui
