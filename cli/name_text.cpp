#include "name_text.h"

#include <algorithm>

#include "csv_field.h"
#include "plan_text.h"

namespace cli {

NameForm NameFormOf(const CommandLine& line) { return line.Has(RawNamesOption.name) ? NameForm::Raw : NameForm::Shown; }

std::string NameText(std::string_view name, NameForm form) {
    if (form == NameForm::Raw || ShowsAsItself(name)) return std::string(name);
    return plan::ShownName(name);
}

void AddName(BlockWriter& lines, std::string_view name, NameForm form) {
    // Shown, a byte takes at most 4: "\\xhh". A long name goes the slow way.
    constexpr std::size_t MostPerByte = 4, LongName = 4096;
    if (form == NameForm::Raw) return lines.Add(name);
    if (name.size() > LongName) return lines.Add(plan::ShownName(name));
    char* at = lines.Room(MostPerByte * name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            *at++ = c;
        } else if (byte >= 0xA0) {  // a letter of ISO-8859-1, in UTF-8
            *at++ = static_cast<char>(0xC3 - (byte < 0xC0));
            *at++ = static_cast<char>(0x80 | (byte & 0x3F));
        } else {
            const std::string escaped = plan::ShownName(std::string_view(&c, 1));
            at = std::copy(escaped.begin(), escaped.end(), at);
        }
    }
    lines.Used(at);
}

std::string BankText(std::string_view path, NameForm form) {
    if (form == NameForm::Raw || ShowsAsItself(path)) return std::string(path);
    return plan::ShownPath(path);
}

std::string CsvName(std::string_view name, NameForm form) {
    return plan::CsvField(form == NameForm::Raw ? std::string(name) : plan::NameInUtf8(name));
}

}  // namespace cli
