/*
 * Builds the teach-in dialog and serves as the step display of its TZeroOffsetTeachIn. The
 * procedure is constructed with this form and reports back through ShowStep, SetIcon, ShowResult
 * and Finished. Open resets every step, icon and result line for one device ID and shows the
 * dialog, and Yes hands that ID to the procedure. While the procedure reports Running, Escape, No
 * and closing the window are all refused, so once started the dialog can be left only through
 * Close after Finished enables it.
 */
#include "comm_ui/zero_offset_form.h"

#include "base/format.h"
#include "comm_ui/device_link.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kamdex::comm_ui {

namespace {

constexpr int kIconSize = 16;

// Fills a disc inset by half a pixel so its antialiased edge stays inside the 16-pixel square,
// then lets mark draw on it with a round white pen 2.2 wide.
QPixmap Picture(QColor colour, const std::function<void(QPainter&)>& mark)
{
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0.5, 0.5, kIconSize - 1, kIconSize - 1));
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    mark(painter);
    return picture;
}

} // namespace

QPixmap TZeroOffsetForm::DonePicture()
{
    return Picture(QColor(0x2E, 0x9D, 0x3A), [](QPainter& p) {
        const QPointF tick[] = {{4.0, 8.5}, {7.0, 11.5}, {12.0, 5.0}};
        p.drawPolyline(tick, 3);
    });
}

QPixmap TZeroOffsetForm::FailedPicture()
{
    return Picture(QColor(0xD0, 0x30, 0x30), [](QPainter& p) {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    });
}

// teachIn_ is declared first, so it is built first and receives this form before any label or
// button exists.
TZeroOffsetForm::TZeroOffsetForm(TDeviceLink& link, IUserInteraction& ui, QWidget* parent)
    : QDialog(parent), teachIn_(link.Queue(), ui, *this), question_(new QLabel),
      yes_(new QPushButton(Q(kZeroOffsetYes))), no_(new QPushButton(Q(kZeroOffsetNo))),
      close_(new QPushButton(Q(kZeroOffsetClose)))
{
    setWindowTitle(Q(kZeroOffsetTitle));
    setModal(true);
    question_->setText(Q(kZeroOffsetQuestion1) + QLatin1Char('\n') + Q(kZeroOffsetQuestion2));

    auto* steps = new QGridLayout;
    // Row i of the grid is step i + 1, icon in column 0 and text in column 1; the accessible names
    // count from 1 to match the step numbers of ShowStep and SetIcon.
    for (size_t i = 0; i < stepTexts_.size(); ++i) {
        stepIcons_[i] = new QLabel;
        stepIcons_[i]->setFixedSize(kIconSize, kIconSize);
        stepIcons_[i]->setAccessibleName(Q(Sprintf(kZeroOffsetStepIcon, static_cast<int>(i) + 1)));
        stepTexts_[i] = new QLabel;
        steps->addWidget(stepIcons_[i], static_cast<int>(i), 0);
        steps->addWidget(stepTexts_[i], static_cast<int>(i), 1);
    }
    // Only the text column stretches, so the icons keep their fixed width.
    steps->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {yes_, no_, close_}) {
        // Focusing a button does not make it the one Enter presses.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question_);
    layout->addLayout(steps);
    for (QLabel*& line : results_) {
        line = new QLabel;
        layout->addWidget(line);
    }
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(yes_, &QPushButton::clicked, this, &TZeroOffsetForm::Yes);
    // No goes through the overridden reject, which Escape also calls.
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TZeroOffsetForm::Open(int id)
{
    id_ = id;
    for (size_t i = 0; i < stepTexts_.size(); ++i) {
        stepIcons_[i]->clear();
        stepIcons_[i]->hide();
        stepTexts_[i]->hide();
        // icons_ is reset too, so Icon reports None until the procedure sets a step.
        icons_[i] = TStepIcon::None;
    }
    for (QLabel* line : results_) {
        line->clear();
        line->hide();
    }
    yes_->setEnabled(true);
    no_->setEnabled(true);
    // Close stays disabled until Finished.
    close_->setEnabled(false);
    // open returns at once; the outcome arrives later through accept or reject.
    open();
    yes_->setFocus();
}

void TZeroOffsetForm::reject()
{
    if (!teachIn_.Running())
        QDialog::reject();
}

void TZeroOffsetForm::closeEvent(QCloseEvent* event)
{
    if (teachIn_.Running())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TZeroOffsetForm::Yes()
{
    // Disabling both keeps a second Run from starting.
    yes_->setEnabled(false);
    no_->setEnabled(false);
    teachIn_.Run(id_);
}

void TZeroOffsetForm::ShowStep(int step, const std::string& text)
{
    // Steps are numbered 1 to 4 and step 1 is index 0; at throws for any other step, so the
    // unchecked accesses below use an index already checked.
    const auto i = static_cast<size_t>(step - 1);
    stepTexts_.at(i)->setText(Q(text));
    stepTexts_[i]->show();
    stepIcons_[i]->show();
}

void TZeroOffsetForm::SetIcon(int step, TStepIcon icon)
{
    const auto i = static_cast<size_t>(step - 1);
    icons_.at(i) = icon;
    if (icon == TStepIcon::None)
        stepIcons_[i]->clear();
    else
        stepIcons_[i]->setPixmap(icon == TStepIcon::Done ? DonePicture() : FailedPicture());
}

void TZeroOffsetForm::ShowResult(const std::string& first, const std::string& second)
{
    results_[0]->setText(Q(first));
    results_[1]->setText(Q(second));
    // An empty text hides its line, e.g. ShowResult("done", "") shows only the first line.
    results_[0]->setVisible(!first.empty());
    results_[1]->setVisible(!second.empty());
}

void TZeroOffsetForm::Finished()
{
    close_->setEnabled(true);
    close_->setFocus();
}

} // namespace kamdex::comm_ui
