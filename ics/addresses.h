// Calendars read straight from their servers: https://, http:// and
// webcal:// (read as https) beside files, through the platform's download
// seam, with the same limits and messages as a file and the address in
// place of the file's name.
#pragma once

#include <string>
#include <string_view>

#include "importstate.h"
#include "occurrences.h"
#include "options.h"

namespace tovak::ics {

// Whether a FILE argument is an address: http://, https://, webcal:// or
// webcals://, in any letter case.
bool isAddress(std::string_view name);

// Whether a name begins as an address of any scheme does (letters, then
// letters, digits, +, - or ., then ://): ftp://, file:// and the like,
// which are not read.
bool hasAddressScheme(std::string_view name);

// The address as messages show it: webcal read as https, and without a user
// name, a password, the query string, a fragment and the parts of its path
// that look like tokens, where calendar services keep the secret part of a
// private address.
std::string shownAddress(std::string_view address);

// The validators of the copy last read from an address: its ETag and
// Last-Modified, sent back to ask whether it has changed.
struct CopyValidators {
    std::string etag;
    std::string lastModified;
};

enum class Fetched { failed, read, unchanged };

// The calendar at the address into bytes (with --user, --cacert and
// --timeout of the options), and the validators of this copy.
// unchanged: the server says it has not changed since the copy that before
// describes (then bytes stay empty and a note says so). failed: the message
// has been given.
Fetched readAddress(const std::string& address, const ImportOptions& options,
                    const CopyValidators& before, std::string& bytes, CopyValidators& after);

// What the lines of a calendar depend on besides its bytes: the window, the
// zone and the options that shape a line. A copy read with other settings
// gives other lines, and is read again whatever the server says of it.
std::string readingOf(const ImportOptions& options, const DayWindow& window);

// The validators the state keeps for the calendar, for a reading the same
// as this one; none with --replace, which writes every line afresh.
CopyValidators validatorsOf(const ImportState& state, std::string_view identity,
                            const std::string& reading, const ImportOptions& options);

// Keeps the copy's validators in the calendar's record (the import has just
// written it), for the next import's conditional request; keepReading keeps
// the reading they hold for.
void keepValidators(ImportState& state, std::string_view identity, const CopyValidators& copy);

// Whether the calendar's last import, as the state keeps it, was read with
// other settings than these (false where the state does not say), so that
// the changes to its lines may come of the settings rather than the app;
// and the reading kept in its record (the import has just written it).
bool readOtherwiseBefore(const ImportState& state, std::string_view identity,
                         const std::string& reading);
void keepReading(ImportState& state, std::string_view identity, const std::string& reading);

}  // namespace tovak::ics
