#pragma once
class QDialog;
class QWidget;

namespace kamdex::ui {

// The device error numbers with their texts; typing a number selects its row.
QDialog* ShowErrorList(QWidget* parent);
// The program name, its version, the rights and the address.
QDialog* ShowAboutBox(QWidget* parent);

} // namespace kamdex::ui
