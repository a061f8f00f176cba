/*
 * Draws logic records as one text line each and lets the selected line be edited token by token.
 * Painting the selected line measures every token and stores its horizontal extent. Mouse moves,
 * clicks and double clicks are hit-tested against those extents to bold the hovered token and to
 * open its editor. The three editors are built once and shown one at a time: a popup choice list,
 * a popup operand panel with type buttons and a list, and an inline delay field. Applying an
 * editor copies the selected record, changes the copy, stores it in the list and emits it.
 */
#include "ui/logic_list.h"

#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>

namespace kamdex::ui {

namespace {

constexpr int kTargetSeparatorToken = 1;    // " : " has no editor and is never bold

} // namespace

void PlaceOnScreen(QWidget* popup, QPoint wanted)
{
    QScreen* screen = QGuiApplication::screenAt(wanted);
    // Falls back to the primary screen when the point lies on no screen; with no screen at all the
    // popup is moved to the point unchanged.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QPoint at = wanted;
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Before the first show the frame may not know the size yet.
        const QSize size = popup->size().expandedTo(popup->frameSize());
        // Keeps the right edge on screen first, then the left edge wins. On a screen 1920 wide
        // starting at 0, a popup 200 wide wanted at x=1800 goes to 1720; a popup wider than the
        // screen sits at the left edge.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
    }
    popup->move(at);
}

TLogicListBox::TLogicListBox(QWidget* parent) : QWidget(parent)
{
    // Tracking makes mouseMoveEvent arrive without a pressed button, which the bold hover
    // highlight needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    BuildEditors();
}

void TLogicListBox::BuildEditors()
{
    choices_ = new QListWidget(this);
    // The popup flag makes the child a separate top-level window that closes on a click outside
    // it, while this widget still owns it.
    choices_->setWindowFlags(Qt::Popup);
    choices_->hide();
    connect(choices_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ApplyChoice(choices_->row(item)); });

    delay_ = new QLineEdit(this);
    delay_->setObjectName("eDelay");
    delay_->hide();
    // The filter lets Escape close the field without applying it; Return applies it.
    delay_->installEventFilter(this);
    connect(delay_, &QLineEdit::returnPressed, this, &TLogicListBox::ApplyDelay);

    operandPanel_ = new QFrame(this);
    operandPanel_->setWindowFlags(Qt::Popup);
    operandPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    operandPanel_->setFixedSize(196, 175);
    operandTypes_ = new QButtonGroup(operandPanel_);
    const struct {
        std::string_view caption;
        int type, left, top;
    } radios[] = {{kLogicOperandInput, kOperandInput, 8, 8}, {kLogicOperandMark, kOperandMarker, 112, 8},
                  {kLogicOperandShift, kOperandS, 8, 24}, {kLogicOperandCam, kOperandCam, 112, 24}};
    for (const auto& r : radios) {
        auto* button = new QRadioButton(Q(r.caption), operandPanel_);
        button->move(r.left, r.top);
        // The radio ids are operand types, so checkedId reads back the chosen type.
        operandTypes_->addButton(button, r.type);
    }
    connect(operandTypes_, &QButtonGroup::idToggled, this, [this](int type, bool on) {
        // idToggled also fires for the button being unchecked; only the newly checked type refills
        // the list.
        if (on)
            ShowOperands(type);
    });
    operandList_ = new QListWidget(operandPanel_);
    operandList_->setGeometry(5, 40, 186, 128);
    connect(operandList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ApplyOperand(operandList_->row(item)); });
    operandPanel_->hide();
}

void TLogicListBox::SetLines(std::vector<TLogicRecord> records, const TLogicView& view)
{
    // Open editors refer to the old records, so they are closed before the records are replaced.
    HideEditors();
    records_ = std::move(records);
    view_ = view;
    hovered_ = -1;
    extents_ = {};
    selected_ = records_.empty() ? -1 : std::clamp(selected_, 0, Count() - 1);
    // sizeHint depends on the line count, so the layout and the scroll area must learn of the
    // change.
    updateGeometry();
    update();
}

void TLogicListBox::Select(int line)
{
    if (line < 0 || line >= Count() || line == selected_)
        return;
    HideEditors();
    selected_ = line;
    hovered_ = -1;
    // The extents belong to the previously selected line; until the next paint no token can be
    // hit.
    extents_ = {};
    update();
}

const TLogicRecord* TLogicListBox::SelectedRecord() const
{
    return selected_ >= 0 && selected_ < Count() ? &records_[static_cast<size_t>(selected_)] : nullptr;
}

QString TLogicListBox::LineText(int line) const
{
    return Q(records_.at(static_cast<size_t>(line)).GetText(view_.context));
}

int TLogicListBox::LineHeight() const
{
    // Four pixels of padding per line. Drawing and hit testing both use this height, so y /
    // LineHeight() is the line under the mouse.
    return fontMetrics().height() + 4;
}

std::pair<int, int> TLogicListBox::TokenExtent(int token) const
{
    return extents_.at(static_cast<size_t>(token));
}

QSize TLogicListBox::sizeHint() const
{
    // At least one line high, so an empty list still has some height.
    return {400, std::max(1, Count()) * LineHeight()};
}

void TLogicListBox::HideEditors()
{
    choices_->hide();
    delay_->hide();
    operandPanel_->hide();
    // From here on no token is being edited, so later Apply calls see -1.
    editedToken_ = -1;
}

void TLogicListBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int h = LineHeight();
    const QPalette& pal = palette();
    for (int line = 0; line < Count(); ++line) {
        const QRect rect(0, line * h, width(), h);
        // Lines other than the selected one are drawn as one plain text.
        if (line != selected_) {
            p.fillRect(rect, pal.base());
            p.setPen(pal.text().color());
            p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, LineText(line));
            continue;
        }
        p.fillRect(rect, pal.highlight());
        p.setPen(pal.highlightedText().color());
        const auto tokens = records_[static_cast<size_t>(line)].GetTokens(view_.context);
        int x = 0;
        for (int t = 0; t < TLogicRecord::kTokenCount; ++t) {
            QFont font = this->font();
            // Each token is measured with its own font, since bold text is wider; the separator
            // token is never bold.
            font.setBold(t == hovered_ && t != kTargetSeparatorToken);
            p.setFont(font);
            const QFontMetrics fm(font);
            const QString text = Q(tokens[static_cast<size_t>(t)]);
            const int w = fm.horizontalAdvance(text);
            p.drawText(QRect(x, rect.top(), w + 1, h), Qt::AlignVCenter | Qt::AlignLeft, text);
            // The extents feed TokenAt. With widths 30 and 10 and a 4-pixel space, token 0 covers
            // [0,30) and token 1 covers [34,44).
            extents_[static_cast<size_t>(t)] = {x, x + w};
            x += w + fm.horizontalAdvance(' ');
        }
        p.setFont(font());
    }
}

int TLogicListBox::TokenAt(int x) const
{
    for (int t = 0; t < TLogicRecord::kTokenCount; ++t) {
        const auto [start, end] = extents_[static_cast<size_t>(t)];
        // Empty tokens cannot be hit, and an x in the gap between two tokens gives -1.
        if (end > start && x >= start && x < end)
            return t;
    }
    return -1;
}

void TLogicListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Only the selected line has measured tokens; anywhere else the hover stays as it is.
    if (selected_ < 0 || at.y() / LineHeight() != selected_)
        return;
    const int token = TokenAt(at.x());
    // Repaints only when the hovered token changes, not on every mouse move.
    if (token != hovered_) {
        hovered_ = token;
        update();
    }
}

void TLogicListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || records_.empty())
        return;
    const QPoint at = event->position().toPoint();
    const int line = at.y() / LineHeight();
    // A click on another line only selects it, and a line past the last record is ignored by
    // Select. Editing needs a further click on the selected line.
    if (line != selected_) {
        Select(line);
        return;
    }
    const int token = TokenAt(at.x());
    // A click in a gap clears the hover and opens nothing.
    hovered_ = token;
    if (token >= 0)
        OpenEditor(token);
}

void TLogicListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press before a double click has already opened the editor; this opens it again for the
    // hovered token.
    if (hovered_ >= 0 && event->position().toPoint().y() / LineHeight() == selected_)
        OpenEditor(hovered_);
}

void TLogicListBox::OpenEditor(int token)
{
    const TLogicRecord* record = SelectedRecord();
    if (!record)
        return;
    // Closing the other editors first keeps at most one editor open.
    HideEditors();
    editedToken_ = token;
    // The editor's top left is the token's start at the bottom of the selected line, in widget
    // coordinates.
    const QPoint below(extents_[static_cast<size_t>(token)].first, (selected_ + 1) * LineHeight());
    switch (EditorOfToken(token)) {
    case TLogicTokenEditor::Choice: {
        choices_->clear();
        for (const auto& entry : TokenChoices(token))
            choices_->addItem(Q(entry));
        choices_->setCurrentRow(CurrentTokenChoice(*record, token));
        // Without a current choice the list shows no selected row.
        if (CurrentTokenChoice(*record, token) < 0)
            choices_->clearSelection();
        const int textHeight = fontMetrics().boundingRect("Jg").height();
        // At least 120 wide, or the widest entry plus 12. The height is one text line per entry
        // plus one spare line, so 5 entries at 16 pixels give 6 * 16 + 4 = 100.
        choices_->resize(std::max(120, choices_->sizeHintForColumn(0) + 12), (choices_->count() + 1) * textHeight + 4);
        PlaceOnScreen(choices_, mapToGlobal(below));
        choices_->show();
        choices_->setFocus();
        break;
    }
    case TLogicTokenEditor::Operand: {
        // Tokens 2 and 3 belong to operand 0, tokens 4 and 5 to operand 1, and so on.
        const int type = record->Operands[static_cast<size_t>((token - 2) / 2)].Type;
        // An exclusive group will not uncheck its checked button, so exclusivity is lifted while
        // all buttons are cleared.
        operandTypes_->setExclusive(false);
        for (QAbstractButton* b : operandTypes_->buttons())
            b->setChecked(false);
        operandTypes_->setExclusive(true);
        operandList_->clear();
        // Checking the type's button fires idToggled, and ShowOperands fills the list before the
        // current operand is looked up in it. A type without a button leaves the list empty.
        if (QAbstractButton* b = operandTypes_->button(type))
            b->setChecked(true);
        // The operand as it stands is the list's current entry.
        const QString shown = Q(record->GetTokens(view_.context)[static_cast<size_t>(token)]);
        const auto same = operandList_->findItems(shown, Qt::MatchExactly);
        if (!same.isEmpty())
            operandList_->setCurrentItem(same.front());
        PlaceOnScreen(operandPanel_, mapToGlobal(below));
        operandPanel_->show();
        operandList_->setFocus();
        break;
    }
    case TLogicTokenEditor::Delay:
        delay_->setText(QString::number(record->Delay));
        // The field is a plain child, so it is placed in widget coordinates rather than through
        // mapToGlobal.
        delay_->move(below);
        delay_->resize(80, delay_->sizeHint().height());
        delay_->show();
        delay_->selectAll();
        delay_->setFocus();
        break;
    case TLogicTokenEditor::None:
        editedToken_ = -1;
        break;
    }
}

void TLogicListBox::ShowOperands(int type)
{
    operandList_->clear();
    if (const TLogicRecord* record = SelectedRecord())
        for (const auto& entry : OperandChoices(view_, *record, type))
            operandList_->addItem(Q(entry));
}

void TLogicListBox::ApplyChoice(int entry)
{
    const TLogicRecord* record = SelectedRecord();
    // The token is read before HideEditors resets editedToken_.
    const int token = editedToken_;
    HideEditors();
    if (!record || entry < 0)
        return;
    TLogicRecord changed = *record;
    ApplyTokenChoice(changed, token, entry);
    Change(changed);
}

void TLogicListBox::ApplyOperand(int entry)
{
    const TLogicRecord* record = SelectedRecord();
    const int token = editedToken_;
    // The type is also read before hiding. With no checked button checkedId is -1, and the input
    // type is used instead.
    const int type = operandTypes_->checkedId() > 0 ? operandTypes_->checkedId() : kOperandInput;
    HideEditors();
    if (!record || entry < 0)
        return;
    TLogicRecord changed = *record;
    // Uses the same token-to-operand arithmetic as OpenEditor.
    ApplyOperandChoice(view_, changed, (token - 2) / 2, type, entry);
    Change(changed);
}

void TLogicListBox::ApplyDelay()
{
    const TLogicRecord* record = SelectedRecord();
    if (!record)
        return;
    TLogicRecord changed = *record;
    // Text that ApplyDelayText refuses causes a beep and leaves the field open for correction.
    if (!ApplyDelayText(changed, S(delay_->text().trimmed()))) {
        QApplication::beep();
        return;
    }
    HideEditors();
    Change(changed);
}

void TLogicListBox::Change(const TLogicRecord& record)
{
    // The list shows the new record at once; the model changes only if whoever receives the signal
    // changes it.
    records_[static_cast<size_t>(selected_)] = record;
    update();
    emit RecordChanged(record);
}

bool TLogicListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == delay_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        HideEditors();
        // The key is consumed, so Escape reaches neither the field nor an enclosing dialog.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kamdex::ui
