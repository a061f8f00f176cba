/*
 * Builds two modeless dialogs that delete themselves when closed: the device error list and the
 * about box. The error list fills a two-column table from the device error table once, when it is
 * built, and selects the row whose number is typed into its field. The about box shows the product
 * name, the version and the rights lines, with an OK button that closes it. Both are shown without
 * waiting, and the caller gets a pointer to the open dialog.
 */
#include "ui/info_dialogs.h"

#include "base/format.h"
#include "comm/device_errors.h"
#include "ui/main_window.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

// The error list keeps a client area of at least 280 x 100; the number column is 40 wide and the
// text column takes the rest of the table, so no text hides behind a horizontal scroll bar.
class TErrorliste : public QDialog {
public:
    explicit TErrorliste(QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(Q(kErrorListCaption));
        setMinimumSize(280, 100);
        auto* label = new QLabel(Q(kErrorListNumber), this);
        number_ = new QLineEdit(this);
        number_->setAccessibleName(Q(kErrorListNumber));
        // The buddy moves focus to the number field when the label's shortcut is used.
        label->setBuddy(number_);
        table_ = new QTableWidget(0, 2, this);
        table_->setHorizontalHeaderLabels({Q(kErrorListNumber), Q(kErrorListText)});
        table_->verticalHeader()->hide();
        // Stretching the last section lets the text column take all the width left after the
        // 40-pixel number column.
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->setColumnWidth(0, 40);
        // Rows are read-only and selected whole, so Find's selection marks a complete entry.
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Rows keep the order of DeviceErrorTable, and Find searches in that order.
        for (const TErrorType& e : DeviceErrorTable()) {
            const int row = table_->rowCount();
            table_->insertRow(row);
            table_->setItem(row, 0, new QTableWidgetItem(QString::number(e.number)));
            table_->setItem(row, 1, new QTableWidgetItem(Q(e.text)));
        }
        auto* close = new QPushButton(Q(kErrorListClose), this);
        auto* help = new QPushButton(Q(kErrorListHelp), this);
        help->setEnabled(false);
        connect(close, &QPushButton::clicked, this, &QDialog::close);
        // Each edit of the field searches again, so typing "1" and then "12" moves the selection
        // from the first row numbered 1 to the first row numbered 12.
        connect(number_, &QLineEdit::textChanged, this, [this](const QString& text) { Find(text); });

        auto* top = new QHBoxLayout;
        top->addWidget(label);
        top->addWidget(number_);
        top->addStretch();
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(close);
        buttons->addWidget(help);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addWidget(table_, 1);
        layout->addLayout(buttons);
        // Opens larger than the minimum; the user may still shrink it down to 280 x 100.
        resize(560, 420);
    }

    QTableWidget* Table() const { return table_; }

private:
    void Find(const QString& text)
    {
        bool ok = false;
        const int number = text.toInt(&ok);
        table_->clearSelection();
        // Text that is not a number, including an empty field, leaves no row selected.
        if (!ok)
            return;
        // Only the first row with a matching number is selected and scrolled into view; with no
        // match the selection stays cleared.
        for (int row = 0; row < table_->rowCount(); ++row)
            if (table_->item(row, 0)->text().toInt() == number) {
                table_->selectRow(row);
                table_->scrollToItem(table_->item(row, 0));
                return;
            }
    }

    QLineEdit* number_;
    QTableWidget* table_;
};

} // namespace

QDialog* ShowErrorList(QWidget* parent)
{
    auto* dialog = new TErrorliste(parent);
    // Closing frees the dialog, so the returned pointer is valid only until the user closes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

QDialog* ShowAboutBox(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(Q(kAboutCaption));
    auto* layout = new QVBoxLayout(dialog);
    auto* name = new QLabel(Q(kProductName), dialog);
    QFont big = name->font();
    // The name is shown bold, at 1.6 times the label's normal point size.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);
    layout->addWidget(new QLabel(Q(Sprintf(kAboutVersion, VersionString())), dialog));
    layout->addSpacing(8);
    for (const auto line : kAboutRights)
        layout->addWidget(new QLabel(Q(line), dialog));
    auto* ok = new QPushButton(Q(kAboutOk), dialog);
    // As the default button, OK is pressed by Enter. Accepting closes the dialog, which then
    // deletes itself as well.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    dialog->show();
    return dialog;
}

} // namespace kamdex::ui
