/*
 * Fills two editable lists with the same window captions and resolves each list to a window entry
 * with Chosen. Start is enabled only when the two entries hold different documents. Start passes
 * both filters, each with its caption, to TFileCompare, runs it and shows its log lines. Each show
 * clears the log and preselects the first and second windows.
 */
#include "ui/compare_dialog.h"

#include "document/document.h"
#include "document/file_compare.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kamdex::ui {

TCompareDialog::TCompareDialog(std::vector<TWindowEntry> windows, QWidget* parent)
    : QDialog(parent), windows_(std::move(windows)), first_(new QComboBox(this)), second_(new QComboBox(this)),
      start_(new QPushButton(Q(kCompareStart), this)), log_(new QPlainTextEdit(this))
{
    setWindowTitle(Q(kCompareCaption));
    auto* firstLabel = new QLabel(Q(kCompareFirstLabel), this);
    auto* secondLabel = new QLabel(Q(kCompareSecondLabel), this);
    for (QComboBox* list : {first_, second_}) {
        list->setEditable(true);
        // NoInsert keeps typed text out of the items, so item indices stay aligned with windows_.
        list->setInsertPolicy(QComboBox::NoInsert);
        for (const TWindowEntry& w : windows_)
            list->addItem(w.caption);
    }
    firstLabel->setBuddy(first_);
    secondLabel->setBuddy(second_);
    first_->setAccessibleName(Q(kCompareFirstLabel).trimmed());
    second_->setAccessibleName(Q(kCompareSecondLabel));
    log_->setReadOnly(true);
    log_->setAccessibleName(Q(kCompareLogName));
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* grid = new QGridLayout(this);
    grid->addWidget(firstLabel, 0, 0);
    grid->addWidget(first_, 0, 1);
    grid->addWidget(secondLabel, 0, 2);
    grid->addWidget(second_, 0, 3);
    grid->addWidget(start_, 0, 4);
    grid->addWidget(log_, 1, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    resize(640, 420);

    // Two windows may carry the same caption: picking the other one changes the index, not the text.
    for (QComboBox* list : {first_, second_}) {
        connect(list, &QComboBox::currentTextChanged, this, &TCompareDialog::ApplyStartRule);
        connect(list, &QComboBox::currentIndexChanged, this, &TCompareDialog::ApplyStartRule);
    }
    connect(start_, &QPushButton::clicked, this, &TCompareDialog::Start);
}

void TCompareDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    log_->clear();
    // With a single window the second list starts with no pick. Start then stays off, since any
    // caption typed there names that same document.
    first_->setCurrentIndex(windows_.empty() ? -1 : 0);
    second_->setCurrentIndex(windows_.size() < 2 ? -1 : 1);
    ApplyStartRule();
}

const TWindowEntry* TCompareDialog::Chosen(const QComboBox* list) const
{
    const int index = list->currentIndex();
    // The picked index counts only while the edit text still matches its item, which tells apart
    // windows that share a caption. Once the user types something else, the text decides.
    if (index >= 0 && static_cast<size_t>(index) < windows_.size() && list->itemText(index) == list->currentText())
        return &windows_[static_cast<size_t>(index)];
    // A typed caption that several windows share resolves to the earliest of them; no match gives
    // null.
    for (const TWindowEntry& w : windows_)
        if (w.caption == list->currentText())
            return &w;
    return nullptr;
}

void TCompareDialog::ApplyStartRule()
{
    const TWindowEntry* a = Chosen(first_);
    const TWindowEntry* b = Chosen(second_);
    // Documents are compared rather than entries, so two windows on one document cannot be
    // compared.
    start_->setEnabled(a && b && a->document != b->document);
}

void TCompareDialog::Start()
{
    const TWindowEntry* a = Chosen(first_);
    const TWindowEntry* b = Chosen(second_);
    // The enabling rule is repeated here, so a call without a valid pair does nothing.
    if (!a || !b || a->document == b->document)
        return;
    TFileCompare compare({a->document->Filter(), S(a->caption)}, {b->document->Filter(), S(b->caption)});
    compare.Run();
    log_->clear();
    for (const std::string& line : compare.Log())
        log_->appendPlainText(Q(line));
}

} // namespace kamdex::ui
