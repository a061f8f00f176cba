/*
 * Stores settings pages in a settings store and interprets the user-interface page. A
 * TSettingsPage holds named controls of four kinds. Read fills them from the page's subkey, and
 * Write stores them back, one value per control plus one indexed value per list item.
 * ToolbarGroups, TerminalCategories and DeviceSelection turn the checked states of a
 * user-interface page into a bit mask, a set of link addresses and a selection number.
 */
#include "ui/settings_pages.h"

#include "base/error.h"
#include "ui/colour_table.h"

#include <algorithm>

namespace kamdex::ui {

namespace {

using Kind = TSettingsPage::Kind;

// Each mask is a distinct single bit, so OR-ing never loses a group: stDatei and stZoom checked
// give 8 | 4 = 12.
struct TGroupMask {
    std::string_view control;
    uint8_t mask;
};
constexpr TGroupMask kToolbarMasks[] = {
    {"stDatei", 8}, {"stZoom", 4}, {"stTransfer", 2}, {"stWindow", 1}, {"stPortSelect", 16}};

// A list longer than this was not written by the program; reading it would only exhaust memory.
constexpr int32_t kMostListItems = 4096;

// Inclusive at both ends. When first is greater than last, nothing is added, and duplicates stay
// once in the set.
void AddRange(std::set<int>& set, int first, int last)
{
    for (int a = first; a <= last; ++a)
        set.insert(a);
}

} // namespace

TSettingsPage::TSettingsPage(std::string name, std::vector<TControl> controls)
    : name_(std::move(name)), controls_(std::move(controls))
{
}

std::string TSettingsPage::Key() const
{
    // The page name becomes a subkey joined by one backslash, giving kSettingsKey + "\Color" for
    // the colour page.
    return std::string(kSettingsKey) + "\\" + name_;
}

TSettingsPage::TControl& TSettingsPage::Control(std::string_view name)
{
    const auto at = std::find_if(controls_.begin(), controls_.end(), [&](const TControl& c) { return c.name == name; });
    // An unknown name throws KamdexError, so Checked and SetChecked on a misspelt control throw.
    // With duplicate names, the first match wins.
    if (at == controls_.end())
        throw KamdexError("no control " + std::string(name) + " on page " + name_);
    return *at;
}

const TSettingsPage::TControl& TSettingsPage::Control(std::string_view name) const
{
    return const_cast<TSettingsPage*>(this)->Control(name);
}

void TSettingsPage::Read(TSettingsStore& store)
{
    const std::string key = Key();
    for (TControl& c : controls_) {
        switch (c.kind) {
        case Kind::Text:
            c.text = store.String(key, c.name).value_or("");
            break;
        case Kind::Check:
        case Kind::Radio: {
            c.checked = false;
            const auto value = store.Value(key, c.name);
            // A text value under a check or radio name is overwritten with 0 in the store and
            // leaves the control unchecked. A missing value also reads as unchecked.
            if (value && std::holds_alternative<std::string>(*value))
                store.Set(key, c.name, int32_t{0});
            else if (const auto n = store.Integer(key, c.name))
                c.checked = *n != 0;
            break;
        }
        case Kind::List: {
            c.items.clear();
            // A negative count reads as 0, and so does one above kMostListItems. Items are read as
            // name(0) up to name(n-1), such as ColorList(0), and a missing item becomes empty.
            int32_t n = std::max<int32_t>(0, store.Integer(key, c.name).value_or(0));
            if (n > kMostListItems)
                n = 0;
            for (int32_t i = 0; i < n; ++i)
                c.items.push_back(store.String(key, c.name + "(" + std::to_string(i) + ")").value_or(""));
            break;
        }
        }
    }
}

void TSettingsPage::Write(TSettingsStore& store) const
{
    const std::string key = Key();
    for (const TControl& c : controls_) {
        switch (c.kind) {
        case Kind::Text: store.Set(key, c.name, c.text); break;
        case Kind::Check:
        case Kind::Radio: store.Set(key, c.name, int32_t{c.checked ? 1 : 0}); break;
        case Kind::List:
            // The count is written first. Items left from a longer earlier list stay in the store,
            // but Read ignores them because it stops at the count.
            store.Set(key, c.name, static_cast<int32_t>(c.items.size()));
            for (size_t i = 0; i < c.items.size(); ++i)
                store.Set(key, c.name + "(" + std::to_string(i) + ")", c.items[i]);
            break;
        }
    }
}

TSettingsPage UserInterfacePage()
{
    // These control names match the object names of the boxes and buttons that TSymbole builds.
    return TSettingsPage("UserInterface", {
        {"stDatei", Kind::Check}, {"stZoom", Kind::Check}, {"stTransfer", Kind::Check}, {"stWindow", Kind::Check},
        {"stPortSelect", Kind::Check}, {"Adapter", Kind::Check}, {"Gateways", Kind::Check}, {"Terms", Kind::Check},
        {"NSWs", Kind::Check}, {"others", Kind::Check}, {"rbList", Kind::Radio}, {"rbShort", Kind::Radio},
        {"rbLong", Kind::Radio}, {"rbGraphical", Kind::Radio}});
}

TSettingsPage ColourPage()
{
    TSettingsPage page("Color", {{"ColorList", Kind::List}});
    // These names last only until Read, which clears the list and reloads it from the store. With
    // no count stored, the list ends up empty.
    for (const auto name : TColourTable::kNames)
        page.Control("ColorList").items.emplace_back(name);
    return page;
}

TSettingsPage PortPage()
{
    return TSettingsPage("Ports", {{"PortCombo", Kind::Text}, {"CheckPort", Kind::Check}, {"Interval", Kind::Text},
                                   {"CheckPortC", Kind::Check}});
}

uint8_t ToolbarGroups(const TSettingsPage& userInterface)
{
    uint8_t groups = 0;
    for (const auto& [control, mask] : kToolbarMasks)
        if (userInterface.Checked(control))
            groups |= mask;
    return groups;
}

std::set<int> TerminalCategories(const TSettingsPage& ui)
{
    std::set<int> addresses;
    if (ui.Checked("Adapter"))
        addresses.insert({1, 11});
    if (ui.Checked("Gateways")) {
        AddRange(addresses, 2, 10);
        AddRange(addresses, 12, 15);
    }
    if (ui.Checked("Terms")) {
        AddRange(addresses, 32, 63);
        AddRange(addresses, 96, 127);
    }
    if (ui.Checked("NSWs"))
        AddRange(addresses, 80, 95);
    // The five groups are disjoint, and with all boxes checked they cover every address from 0 to
    // 127.
    if (ui.Checked("others")) {
        addresses.insert(0);
        AddRange(addresses, 16, 31);
        AddRange(addresses, 64, 79);
    }
    return addresses;
}

int DeviceSelection(const TSettingsPage& ui)
{
    // The first checked button in the order short, long, graphical decides. rbList or no checked
    // button gives 0.
    if (ui.Checked("rbShort"))
        return 4;
    if (ui.Checked("rbLong"))
        return 5;
    if (ui.Checked("rbGraphical"))
        return 6;
    return 0;
}

} // namespace kamdex::ui
