/*
 * Turns the simulator's command-line words into a TSimOptions, checks each value's range and
 * rejects unknown options with std::invalid_argument. The loop reads option words in order and
 * fetches a value word where one is needed. Number and IdList check numbers and ID lists, and
 * TypeCodeOf resolves a model name or a code. Most options overwrite earlier ones, while per-ID
 * images, silent IDs and adapter messages accumulate. kSimUsage is the matching help text.
 */
#include "devsim/sim_options.h"

#include "image/device_table.h"

#include <sstream>
#include <stdexcept>

namespace kamdex::devsim {

// Help text only: nothing links it to ParseSimOptions, so a new option has to be added in both
// places.
const char* const kSimUsage =
    "Usage: kamdex-devsim [OPTIONS]\n"
    "\n"
    "A simulated cam controller on a pseudo-terminal, or the network adapter \"Kavadap 3\" with up\n"
    "to 16 controllers behind it. Prints the path of the pseudo-terminal as its first line, then\n"
    "answers until it is stopped (Ctrl-C, SIGTERM).\n"
    "\n"
    "  --adapter              act as the network adapter; controllers sit behind it\n"
    "  --ids LIST             network IDs of the controllers, e.g. 0,3,7 (default 0)\n"
    "  --image FILE           memory image of every controller (a document file)\n"
    "  --image ID=FILE        memory image of one controller\n"
    "                         (without an image a controller holds a new document of its model,\n"
    "                         as kamdex-cli new makes it; a model without new documents holds an\n"
    "                         empty memory)\n"
    "  --type CODE|NAME       type code or model name, long or short (\"QARN 90\", \"Q 90\"; default:\n"
    "                         from the image, else QARN 24)\n"
    "  --version ABC          three version characters of the controllers (default 123)\n"
    "  --module-protocol      the status flags tell the module transfer protocol\n"
    "  --rpm N                turns a minute of the simulated axis (default 60)\n"
    "  --silent               no controller answers (the adapter still acknowledges)\n"
    "  --silent-ids LIST      these controllers never answer\n"
    "  --late MS              every answer MS milliseconds late\n"
    "  --module-result N      answer every downloaded module with result N (0: check it)\n"
    "  --corrupt-checksum     answers carry wrong checksums\n"
    "  --corrupt-transfer-sum the sums of uploads are wrong, and every downloaded image is\n"
    "                         found to have a wrong sum (a module is answered with 5)\n"
    "  --garbage N            N bytes of line noise go out before every answer\n"
    "  --adapter-message CODE[@MS]\n"
    "                         the adapter reports this message code once it identified itself,\n"
    "                         or MS milliseconds later (40 TX Error, 41 RX Error, 42 Double ID,\n"
    "                         43 KAVNET Error, 44 RX Overrun, 48 Unknown ID, 190 KAVNET Init,\n"
    "                         ...); may be repeated\n"
    "  --drop-after N         close the line after N received bytes (a pulled cable)\n"
    "  --drop-after-sent N    close the line after N sent bytes\n"
    "  --faults-while FILE    silence, lateness, module results, corruption, noise and dropping\n"
    "                         apply only while FILE exists; the byte counts for dropping the\n"
    "                         line start when it appears\n"
    "  --redial               after a dropped line, offer a new pseudo-terminal (printed as the\n"
    "                         next line; --link follows it), as a cable plugged in again\n"
    "  --line-rate            send at the real line rate, 9600 baud 8N1 (about 1.04 ms a byte)\n"
    "  --announce             the adapter prints \"ZE232 V1.0\" whenever a program opens the line\n"
    "  --link PATH            also make PATH a symbolic link to the pseudo-terminal\n"
    "  --verbose              log the traffic to stderr\n"
    "  --log FILE             log the traffic to FILE instead\n";

namespace {

// std::stol with base 0 takes decimal, 0x hexadecimal and leading-zero octal, so "010" is 8. The
// whole text must be used, so "12a" and the empty text fail. Leading blanks pass, since stol skips
// them and counts them as used.
int Number(const std::string& option, const std::string& text, int low, int high)
{
    size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used, 0);
    } catch (const std::exception&) {
        // An unparsable text, or one out of the range of long, lands here and gets the same
        // message as a value outside the bounds.
        used = 0;
    }
    // Both bounds are inclusive.
    if (used == 0 || used != text.size() || value < low || value > high)
        throw std::invalid_argument("--" + option + " needs a number from " + std::to_string(low) + " to "
                                    + std::to_string(high) + ", not \"" + text + "\"");
    return static_cast<int>(value);
}

std::vector<int> IdList(const std::string& option, const std::string& text)
{
    std::vector<int> ids;
    std::stringstream words(text);
    std::string word;
    // getline splits at commas. "0,3,7" gives three IDs, "3,,4" fails on the empty word, a
    // trailing comma adds nothing, and duplicates are kept.
    while (std::getline(words, word, ','))
        ids.push_back(Number(option, word, 0, 15));
    // Only the empty text gets here, since it yields no word at all.
    if (ids.empty())
        throw std::invalid_argument("--" + option + " needs at least one ID");
    return ids;
}

// A type code, or a model's long or short name: every row of the device table that names a device
// has its type code, QARN 90 as well, whose code the table's inverse leaves out.
int TypeCodeOf(const std::string& text)
{
    // A name is tried first. A row with a negative type code falls through to the number parse,
    // which then fails with the name message.
    if (const auto index = DeviceIndexByName(text); index && DeviceRow(*index).typeCode >= 0)
        return DeviceRow(*index).typeCode;
    try {
        return Number("type", text, 0, 255);
    } catch (const std::invalid_argument&) {
        // The narrow number message is replaced by one that names both accepted forms.
        throw std::invalid_argument("--type needs a type code from 0 to 255 or a model name of the device table "
                                    "(\"QARN 24\", \"Q 24\"), not \"" + text + "\"");
    }
}

} // namespace

TSimOptions ParseSimOptions(const std::vector<std::string>& words)
{
    TSimOptions o;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Advances i past the value word so the loop does not read it as an option. An option at
        // the very end throws.
        auto value = [&]() -> std::string {
            if (i + 1 >= words.size())
                throw std::invalid_argument(w + " needs a value");
            return words[++i];
        };
        if (w == "--adapter") {
            o.adapter = true;
        } else if (w == "--ids") {
            o.ids = IdList("ids", value());
        } else if (w == "--image") {
            const std::string v = value();
            const auto eq = v.find('=');
            // An = at offset 1 or 2 marks the ID form, as in "3=a.kdx" or "12=b.kdx", and "ab=x"
            // then fails as a number. A text whose first = lies elsewhere, or that has none, is
            // taken as the path for every controller.
            if (eq != std::string::npos && eq <= 2 && eq > 0)
                o.images[Number("image", v.substr(0, eq), 0, 15)] = v.substr(eq + 1);
            else
                o.image = v;
        } else if (w == "--type") {
            o.typeCode = TypeCodeOf(value());
        } else if (w == "--version") {
            o.version = value();
            if (o.version.size() != 3)
                throw std::invalid_argument("--version needs three characters");
        } else if (w == "--module-protocol") {
            o.moduleProtocol = true;
        } else if (w == "--rpm") {
            o.rpm = Number("rpm", value(), 0, 6000);
        } else if (w == "--silent") {
            o.silent = true;
        } else if (w == "--silent-ids") {
            const auto ids = IdList("silent-ids", value());
            // Repeated --silent-ids add to the set, unlike --ids, which replaces the list.
            o.silentIds.insert(ids.begin(), ids.end());
        } else if (w == "--module-result") {
            o.moduleResult = Number("module-result", value(), 0, 255);
        } else if (w == "--late") {
            o.lateMs = Number("late", value(), 0, 600000);
        } else if (w == "--corrupt-checksum") {
            o.corruptChecksums = true;
        } else if (w == "--corrupt-transfer-sum") {
            o.corruptTransferSums = true;
        } else if (w == "--garbage") {
            o.garbageBytes = Number("garbage", value(), 0, 4096);
        } else if (w == "--adapter-message") {
            const std::string v = value();
            const auto at = v.find('@');
            TTimedMessage m;
            // Without @, substr(0, npos) is the whole text and afterMs stays 0. "40" is code 40 at
            // once, "40@500" is code 40 after 500 ms, and "40@" fails on the empty number.
            m.code = Number("adapter-message", v.substr(0, at), 0, 255);
            if (at != std::string::npos)
                m.afterMs = Number("adapter-message", v.substr(at + 1), 0, 3600000);
            o.adapterMessages.push_back(m);
        } else if (w == "--drop-after") {
            // The long fields keep -1 for off. 0x7FFFFFFF is the largest value the int result of
            // Number can hold.
            o.dropAfterBytes = Number("drop-after", value(), 0, 0x7FFFFFFF);
        } else if (w == "--drop-after-sent") {
            o.dropAfterSentBytes = Number("drop-after-sent", value(), 0, 0x7FFFFFFF);
        } else if (w == "--faults-while") {
            o.faultsWhile = value();
        } else if (w == "--redial") {
            o.redial = true;
        } else if (w == "--log") {
            o.log = value();
        } else if (w == "--line-rate") {
            o.lineRate = true;
        } else if (w == "--announce") {
            o.announce = true;
        } else if (w == "--link") {
            o.link = value();
        } else if (w == "--verbose") {
            o.verbose = true;
        } else {
            throw std::invalid_argument("unknown option \"" + w + "\"");
        }
    }
    // Checked after the loop, so --adapter may come before or after --ids.
    if (!o.adapter && o.ids.size() > 1)
        throw std::invalid_argument("a directly attached controller has one ID; --adapter for more");
    return o;
}

} // namespace kamdex::devsim
