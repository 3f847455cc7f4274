// ANSI colours, decided once per process.
#pragma once

#include <string>
#include <string_view>

#include "sdk/env/env.h"

namespace qi::sdk::terminal {

std::string HeaderColor(std::string_view text);
std::string CommandColor(std::string_view text);
std::string CrashedColor(std::string_view text);
std::string FailureColor(std::string_view text);
std::string SuccessColor(std::string_view text);
std::string EntityNameColor(std::string_view text);
std::string PromptColor(std::string_view text);
std::string TableContentHeaderColor(std::string_view text);
std::string WarningColor(std::string_view text);

// The text without the colour sequences the functions above produce.
std::string Decolorize(std::string_view text);

// The text as it may reach a terminal: C0 control characters other than line
// feed and tab (a carriage return directly before a line feed stays), DEL and
// bytes 0x80-0x9F outside UTF-8 sequences are shown as \xNN; C1 control
// characters and the bidirectional embeddings, overrides and isolates as
// \uNNNN. The colour sequences the functions above produce are kept while
// colours are on. Everything the terminal UI and the trace print goes
// through it; outside text can therefore neither move the cursor, change
// the window nor reorder what follows it.
std::string Printable(std::string_view text);

// Outside text (server answers, ids, names, error texts) as it may stand in
// a table cell, made so before the cell is coloured: as Printable, line
// breaks kept, but no escape sequence is kept, colours on or off. A server's
// colour sequence is then shown (\x1b[32;1m), never taken for the table's
// own colours, which Printable keeps as usual.
std::string PrintableCell(std::string_view text);

// Outside text (server answers, ids, names, error texts, user arguments) as
// it may stand in a one-line message (a progress line, a warning, the text
// after "FAILED"), made so before the message is put together: as Printable,
// but a line feed and a carriage return are shown as \n and \r, the line
// and paragraph separators as \u2028 and \u2029, and no escape sequence is
// kept, colours on or off. A tab stays. The plug-in's own
// colour put around the value afterwards is kept by Printable as usual; the
// value can then neither draw lines of its own nor pass for the plug-in's
// own colours.
std::string PrintableLine(std::string_view text);

// The text in the given select-graphic-rendition codes ("36;1") while
// colours are on, else the text unchanged. Every colour function above goes
// through it.
std::string Colorize(std::string_view text, std::string_view codes);

// Whether output is to be coloured: the colour setting (VIDIZODE_COLOR, then
// CORVANE_COLOR) "false" turns colours off, "true" turns them on, anything
// else leaves it to whether standard output is a terminal.
bool ColorsEnabled();
bool ColorsEnabled(const env::Source& source, bool stdout_is_terminal);

// Whether standard output is a terminal; asked once per process.
bool StdoutIsTerminal();

// Sets the process's colour switch from ColorsEnabled(). The switch is also
// set this way on the first use of a colour function; afterwards it does not
// change unless set again.
void InitColorSupport();

// Sets the colour switch directly (tests and tools).
void SetColorsOn(bool on);

}  // namespace qi::sdk::terminal
