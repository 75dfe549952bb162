/*
 * Picks the one message that matters most for a bank's reading: outcomes that listed nothing new
 * come first, then a read that broke off, then damage, and last a bank without objects of the
 * kind. Empty text means none applied.
 */
#include "reading_message.h"

#include "damage_message.h"
#include "no_objects_message.h"
#include "path_names.h"

namespace {

std::string Quoted(const std::string& path) { return "\"" + platform::files::WithoutDotParts(path) + "\""; }

}  // namespace

std::string ReadingMessage(const BankReading& reading, pc3::ObjectKind kind, bool nameFile) {
    const std::string file = "The file " + Quoted(reading.path);
    switch (reading.outcome) {
    case BankReading::Outcome::ListedAlready:
        return file + " is listed already.";
    case BankReading::Outcome::CannotOpen:
        // A CannotOpen reading must carry a failure in its report, which is read here without a
        // test.
        return "Cannot open the file " + Quoted(reading.path) + ": " + platform::Describe(*reading.report.failure);
    case BankReading::Outcome::NotPC3:
        return file + " is " + pc3::DescribeCause(pc3::ReadProblemCause::NotPC3) + ".";
    case BankReading::Outcome::Added:
        break;
    }
    // What was read before a read that failed is listed, as before damage.
    if (reading.report.failure)
        return "Cannot read the whole file " + Quoted(reading.path) + ": " + platform::Describe(*reading.report.failure);
    std::string message = DamageMessage(reading.report, kind, reading.listed);
    if (message.empty() && reading.listed == 0) message = NoObjectsMessage(kind, pc3::CountKinds(reading.report));
    // Only a message that starts with these words is reworded; an empty one does not match and
    // stays empty.
    const std::string unnamed = "This file";
    if (nameFile && message.compare(0, unnamed.size(), unnamed) == 0) message = file + message.substr(unnamed.size());
    return message;
}
