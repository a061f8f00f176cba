/*
 * Edits a document's incremental track settings through five fields that mirror the model's five
 * track texts, in the order pin A, pin B, length, between, offset. SetDocument stores the document
 * and reloads it. Apply writes all five texts back and reloads, so the fields show what the model
 * kept after taking them. Each edit of the length runs UpdateEnabled, which enables the two pin
 * lists and the two step fields only while the length parses to a number above 1. Clear puts 0
 * into the length and applies through the same path.
 */
#include "ui/tracks_page.h"

#include "document/document.h"
#include "document/document_kind.h"
#include "image/config_params.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kamdex::ui {

TTracksPage::TTracksPage(QWidget* parent) : QWidget(parent)
{
    trackA_ = new QComboBox(this);
    trackB_ = new QComboBox(this);
    length_ = new QLineEdit(this);
    between_ = new QLineEdit(this);
    offset_ = new QLineEdit(this);
    apply_ = new QPushButton(Q(kTrackApply), this);
    clear_ = new QPushButton(Q(kTrackClear), this);

    auto* form = new QFormLayout;
    form->addRow(Q(kTrackA), trackA_);
    form->addRow(Q(kTrackB), trackB_);
    form->addRow(Q(kTrackLength), length_);
    form->addRow(Q(kTrackBetween), between_);
    form->addRow(Q(kTrackOffset), offset_);
    trackA_->setAccessibleName(Q(kTrackA));
    trackB_->setAccessibleName(Q(kTrackB));
    length_->setAccessibleName(Q(kTrackLength));
    // Only the accessible name uses the trimmed label text; the form row shows the label
    // unchanged.
    between_->setAccessibleName(Q(kTrackBetween).trimmed());
    offset_->setAccessibleName(Q(kTrackOffset));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(apply_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    form->addRow(buttons);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(form);
    outer->addStretch();

    // Only the length decides the enabled state, so only its edits are watched.
    connect(length_, &QLineEdit::textChanged, this, &TTracksPage::UpdateEnabled);
    connect(apply_, &QPushButton::clicked, this, &TTracksPage::Apply);
    // Clearing writes 0 and applies at once, so all five current texts go to the document with a
    // length that leaves the tracks disabled.
    connect(clear_, &QPushButton::clicked, this, [this] {
        length_->setText("0");
        Apply();
    });
}

void TTracksPage::SetDocument(TDocument* document)
{
    document_ = document;
    Reload();
}

void TTracksPage::Reload()
{
    // With no document, or when the filter has no incremental tracks, the fields keep what they
    // already show.
    if (!document_ || !document_->Filter().HasIncrementalTracks())
        return;
    const auto texts = document_->Filter().GetIncrementalTrackTexts();
    // The model must answer exactly five texts in field order; any other count leaves the whole
    // page untouched instead of filling part of it.
    if (texts.size() != 5)
        return;
    // Both pin lists get the same choices, rebuilt on every reload so they follow the current
    // filter.
    for (QComboBox* list : {trackA_, trackB_}) {
        list->clear();
        for (const std::string& choice : TrackPinChoices(document_->Filter()))
            list->addItem(Q(choice));
    }
    // The texts are set only after the lists are filled, so the combo boxes can select a matching
    // choice.
    trackA_->setCurrentText(Q(texts[0]));
    trackB_->setCurrentText(Q(texts[1]));
    length_->setText(Q(texts[2]));
    between_->setText(Q(texts[3]));
    offset_->setText(Q(texts[4]));
    // setText emits textChanged only when the text differs, so the enabled state is refreshed here
    // for a length that stayed the same.
    UpdateEnabled();
}

void TTracksPage::UpdateEnabled()
{
    // A length that does not parse gives kInvalidNumber; for example "2" enables the fields, while
    // "1", "0" and "x" disable them.
    const int64_t length = ParseParamNumber(S(length_->text()));
    const bool tracks = length != kInvalidNumber && length > 1;
    trackA_->setEnabled(tracks);
    trackB_->setEnabled(tracks);
    between_->setEnabled(tracks);
    offset_->setEnabled(tracks);
}

void TTracksPage::Apply()
{
    if (!document_)
        return;
    // The texts go to the document unchecked, in the order Reload reads them back; the reload then
    // shows what the document made of them.
    document_->SetIncrementalTrackTexts({S(trackA_->currentText()), S(trackB_->currentText()), S(length_->text()),
                                         S(between_->text()), S(offset_->text())});
    Reload();
}

} // namespace kamdex::ui
