/*
 * Parses and renders logic records. CreateFromText splits the text into tokens, reads them through
 * a TTokenStream into a default record, and raises KamdexError with the text to show at the first
 * item it cannot accept. GetTokens builds the eleven display items, shifting numbers by the shared
 * TLogicDisplayContext, and GetText joins them. The remaining methods compare records, recognise
 * pass-through records and add or remove operators.
 */
#include "model/logic_record.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "base/user_interaction.h"
#include "model/texts.h"

#include <cctype>
#include <limits>
#include <vector>

namespace kamdex {

namespace {

enum class TokenKind { Symbol, Integer, Char, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
};

// The cast to unsigned char keeps std::isalpha defined for bytes above 127.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Symbols (a letter or "_" followed by letters, digits and "_"), integers and single characters;
// blanks separate tokens.
std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (IsLetter(c)) {
            const size_t start = i;
            // Digits continue a symbol, so "E2" and "A5" stay one Symbol token; letter and number
            // are split later.
            while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i])))
                ++i;
            tokens.push_back({TokenKind::Symbol, std::string(text.substr(start, i - start))});
        } else if (IsDigit(c)) {
            const size_t start = i;
            while (i < text.size() && IsDigit(text[i]))
                ++i;
            tokens.push_back({TokenKind::Integer, std::string(text.substr(start, i - start))});
        } else {
            // Every other character is a token of its own, so "AND/" gives the Symbol "AND" and
            // then the Char "/".
            tokens.push_back({TokenKind::Char, std::string(1, c)});
            ++i;
        }
    }
    return tokens;
}

class TTokenStream {
public:
    explicit TTokenStream(std::string_view text) : tokens_(Tokenize(text)) {}
    // Past the last token this returns end_, an End token with empty text, so callers can keep
    // reading without bounds checks.
    const Token& Current() const { return pos_ < tokens_.size() ? tokens_[pos_] : end_; }
    void Next()
    {
        if (pos_ < tokens_.size())
            ++pos_;
    }
    bool Is(std::string_view text) const { return Current().kind == TokenKind::Char && Current().text == text; }
    bool AtEnd() const { return Current().kind == TokenKind::End; }

private:
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    Token end_;
};

// A decimal number that must fit `max`; anything else is refused with the text to show.
int64_t ParseNumber(std::string_view digits, int64_t max)
{
    if (digits.empty())
        throw KamdexError(Sprintf(kLogicInvalidNumber, std::string(digits)));
    int64_t value = 0;
    for (const char c : digits) {
        if (!IsDigit(c))
            throw KamdexError(Sprintf(kLogicInvalidNumber, std::string(digits)));
        value = value * 10 + (c - '0');
        // The check after each digit keeps the value small: with max 65535, "70000" fails at its
        // fifth digit, and no value can overflow int64 first.
        if (value > max)
            throw KamdexError(Sprintf(kLogicInvalidNumber, std::string(digits)));
    }
    return value;
}

void ParseOperand(const Token& token, TLogicOperand& operand)
{
    if (token.text.empty())
        return;
    // The first character selects the type; any other first character leaves the operand's type as
    // it was.
    switch (token.text[0]) {
    case 'E': operand.Type = kOperandInput; break;
    case 'M': operand.Type = kOperandMarker; break;
    case 'N': operand.Type = kOperandCam; break;
    case 'S': operand.Type = kOperandS; break;
    default: break;
    }
    const std::string_view rest = std::string_view(token.text).substr(1);
    // A bare letter such as "M" leaves the operand's number unchanged.
    if (!rest.empty())
        operand.Number = static_cast<int32_t>(ParseNumber(rest, std::numeric_limits<int32_t>::max()));
}

// The operand list ends at the end of the text or at the comma that introduces the trigger.
bool EndsOperands(const TTokenStream& s) { return s.AtEnd() || s.Is(","); }

// Both tables are indexed by the enum values, so operator 0 (none) shows as an empty text.
constexpr std::string_view kOperandLetters[] = {"I/O", "E", "M", "N", "S"};
constexpr std::string_view kOperatorTexts[] = {"", "AND", "OR", "AND /", "OR /"};

} // namespace

std::string_view OperandLetter(int type)
{
    return type >= 0 && type < 5 ? kOperandLetters[type] : std::string_view("?");
}

std::string_view OperatorText(int op)
{
    return op >= 0 && op < 5 ? kOperatorTexts[op] : std::string_view();
}

TLogicDisplayContext& LogicDisplayContext()
{
    // A function-local static, created on first use and shared by every caller.
    static TLogicDisplayContext context;
    return context;
}

std::string_view TriggerName(int trigger)
{
    switch (trigger) {
    case kTriggerRisingEdge: return kTriggerRising;
    case kTriggerFallingEdge: return kTriggerFalling;
    case kTriggerBothEdges: return kTriggerBoth;
    default: return {};
    }
}

TLogicRecord TLogicRecord::Create(int32_t size)
{
    TLogicRecord r;
    r.Size = size;
    return r;
}

TLogicRecord TLogicRecord::CreateFromText(std::string_view text)
{
    TLogicRecord r;
    TTokenStream s(text);
    if (s.Is("/")) {
        r.Negated = true;
        s.Next();
    }
    const std::string target = s.Current().text;
    // A target starting with "A" is an output, and anything else is a marker. An empty target
    // reaches ParseNumber with no digits and is refused.
    r.Kind = !target.empty() && target[0] == 'A' ? kLogicTargetOutput : kLogicTargetMarker;
    r.Number = static_cast<uint16_t>(
        ParseNumber(target.empty() ? std::string_view() : std::string_view(target).substr(1),
                    std::numeric_limits<uint16_t>::max()));
    s.Next();
    if (!s.Is("="))
        throw KamdexError(std::string(kLogicEqualsExpected));
    s.Next();

    if (!EndsOperands(s)) {
        ParseOperand(s.Current(), r.Operands[0]);
        s.Next();
        // Each pass reads one operator, an optional negation and the next operand. For example,
        // "A5 = E2 AND NOT M3" gives E2, then operator 1 raised to 3 (AND /) by NOT, then M3.
        for (int k = 0; k < kOperatorCount && !EndsOperands(s); ++k) {
            const Token& op = s.Current();
            if (op.kind == TokenKind::Symbol && op.text == "AND")
                r.Operators[k] = kOperatorAnd;
            else if (op.kind == TokenKind::Symbol && op.text == "OR")
                r.Operators[k] = kOperatorOr;
            else
                throw KamdexError(std::string(kLogicOperatorExpected));
            s.Next();
            if (s.Is("/") || (s.Current().kind == TokenKind::Symbol && EqualsIgnoreCase(s.Current().text, "NOT"))) {
                // The +2 step maps 1 to 3 and 2 to 4, which matches the layout of TLogicOperator.
                r.Operators[k] += 2;   // AND -> AND /, OR -> OR /
                s.Next();
            }
            // An operator followed by the end or a comma leaves the next operand at its defaults.
            if (EndsOperands(s))
                break;
            ParseOperand(s.Current(), r.Operands[k + 1]);
            s.Next();
        }
        // Three operators are the most a record holds; a fourth is not silently dropped.
        if (!EndsOperands(s))
            throw KamdexError(std::string(kLogicOperatorExpected));
    }

    // The trigger is optional, and a delay is only read after a trigger.
    if (s.Is(",")) {
        s.Next();
        if (s.Current().kind != TokenKind::Symbol)
            throw KamdexError(std::string(kLogicTriggerExpectedDot));
        const std::string& word = s.Current().text;
        if (EqualsIgnoreCase(word, kTriggerRising))
            r.Trigger = kTriggerRisingEdge;
        else if (EqualsIgnoreCase(word, kTriggerFalling))
            r.Trigger = kTriggerFallingEdge;
        else if (EqualsIgnoreCase(word, kTriggerBoth))
            r.Trigger = kTriggerBothEdges;
        else
            throw KamdexError(std::string(kLogicTriggerExpected));
        s.Next();
        if (s.Is(",")) {
            s.Next();
            if (s.Current().kind != TokenKind::Integer)
                throw KamdexError(std::string(kLogicDelayExpected));
            const std::string& digits = s.Current().text;
            int64_t delay = 0;
            // The token holds only digits, and the bound is checked per digit, so "70000" is
            // refused before any narrowing.
            for (const char c : digits) {
                delay = delay * 10 + (c - '0');
                if (delay > std::numeric_limits<uint16_t>::max())
                    throw KamdexError(std::string(kLogicDelayExpected));
            }
            r.Delay = static_cast<uint16_t>(delay);
        }
    }
    return r;
}

std::string TLogicRecord::GetText() const
{
    return GetText(LogicDisplayContext());
}

std::array<std::string, TLogicRecord::kTokenCount> TLogicRecord::GetTokens(const TLogicDisplayContext& c) const
{
    const std::string prefix = ModulePrefix ? Sprintf("M%d.", Module) : std::string();

    std::string target = Negated ? "/" : "";
    target += prefix;
    // The offset is added only to an output target without prefix, and in the "A" form not when
    // negated. For example, with NumberOffset 8 and Number 5, the target shows "A13", but "/A5"
    // when negated.
    if (Kind == kLogicTargetMarker)
        target += Sprintf("M%d", Number);
    else if (c.IoDisplay)
        target += Sprintf("I/O%d", ModulePrefix ? int64_t{Number} : int64_t{Number} + c.NumberOffset);
    else
        target += Sprintf("A%d", !Negated && !ModulePrefix ? int64_t{Number} + c.NumberOffset : int64_t{Number});

    const auto operand = [&](const TLogicOperand& o) -> std::string {
        const int64_t n = o.Number;
        // Without a prefix, cam numbers move by NumberOffset minus CamOffset and other operands
        // show raw. With a prefix and FieldbusStart 100, input 102 shows "M1.PB-I/O3".
        if (!ModulePrefix) {
            if (o.Type == kOperandCam)
                return Sprintf("N%d", n + c.NumberOffset - int64_t{c.CamOffset});
            return Sprintf("%s%d", std::string(OperandLetter(o.Type)), n);
        }
        if (o.Type == kOperandCam)
            return Sprintf("M%d.N%d", Module, n + c.NumberOffset);
        if (o.Type == kOperandInput) {
            if (n >= c.FieldbusStart)
                return Sprintf("M%d.PB-I/O%d", Module, n - c.FieldbusStart + 1);
            return Sprintf("M%d.I/O%d", Module, n + c.NumberOffset);
        }
        return Sprintf("M%d.%s%d", Module, std::string(OperandLetter(o.Type)), n + c.MarkBase);
    };

    // Timing decides whether trigger and delay are shown. For example, with Size 8, Number 5 and
    // offset 8, the sum 13 exceeds 8 and nothing is shown. Marker targets with a prefix never show
    // timing.
    bool timing = false;
    if (!ModulePrefix)
        timing = int64_t{Number} + c.NumberOffset <= Size;
    else if (Kind == kLogicTargetOutput)
        timing = !(Module == 0 && Size < Number);

    std::array<std::string, kTokenCount> tokens;
    tokens[0] = target;
    tokens[1] = " : ";
    tokens[2] = operand(Operands[0]);
    for (int k = 0; k < kOperatorCount; ++k) {
        tokens[3 + 2 * k] = std::string(OperatorText(Operators[k]));
        // An unset operator also hides the operand it would join, whatever values that operand
        // holds.
        tokens[4 + 2 * k] = Operators[k] != kOperatorNone ? operand(Operands[k + 1]) : std::string();
    }
    tokens[9] = timing ? std::string(TriggerName(Trigger)) : std::string();
    tokens[10] = timing ? Sprintf("%dms", Delay) : std::string();
    return tokens;
}

std::string TLogicRecord::GetText(const TLogicDisplayContext& c) const
{
    std::string text;
    for (const auto& token : GetTokens(c))
        text += token + " ";
    return text;
}

bool TLogicRecord::operator==(const TLogicRecord& other) const
{
    const auto fields = [](const TLogicRecord& r) {
        // std::tie compares the fields in this order; Base is left out.
        return std::tie(r.Kind, r.Program, r.Number, r.Module, r.ModulePrefix, r.Size, r.Negated, r.Trigger,
                        r.Delay, r.Operands, r.Operators);
    };
    return fields(*this) == fields(other);
}

bool TLogicRecord::IsTrivial(int output) const
{
    // The record must keep the initial rising trigger, have no delay and not be negated, and its
    // target must be the output itself.
    if (Kind != kLogicTargetOutput || Negated || Number != output || Trigger != 0 || Delay != 0)
        return false;
    for (const auto& o : Operands)
        if (o.Type != kOperandCam)
            return false;
    // The first operand must be the output's own cam, and the other three must be cam 0 joined by
    // no operator.
    if (Operands[0].Number != output)
        return false;
    for (int k = 1; k < kOperandCount; ++k)
        if (Operands[k].Number != 0)
            return false;
    for (const auto op : Operators)
        if (op != kOperatorNone)
            return false;
    return true;
}

int TLogicRecord::OperatorsInUse() const
{
    int used = 0;
    for (const auto op : Operators)
        if (op != kOperatorNone)
            ++used;
    return used;
}

bool TLogicRecord::AppendCombination(IUserInteraction& ui)
{
    // Takes the first unset slot in order, so {AND, none, none} gets AND at index 1.
    for (auto& op : Operators) {
        if (op == kOperatorNone) {
            op = kOperatorAnd;
            return true;
        }
    }
    ui.Message(std::string(kLogicNoMoreCombinations));
    return false;
}

bool TLogicRecord::RemoveCombination(IUserInteraction& ui)
{
    // Searches from the last slot down, so the most recently appended operator goes first.
    for (int k = kOperatorCount - 1; k >= 0; --k) {
        if (Operators[k] != kOperatorNone) {
            Operators[k] = kOperatorNone;
            return true;
        }
    }
    ui.Message(std::string(kLogicNoCombinations));
    return false;
}

} // namespace kamdex
