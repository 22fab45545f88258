#pragma once

#include <QString>

// A text from the network is kept only as long as a screen can show it (a tile's three lines, a
// message card's few): a broken or hostile answer with megabytes in a title or a message would
// otherwise freeze the window for as long as laying it out takes.
namespace ShownText {

constexpr qsizetype maximumLength = 300;

// `text` when it is short enough; otherwise its start, ending in "…", at most `maximum`
// characters in all. A character made of two UTF-16 units is never split.
QString capped(const QString &text, qsizetype maximum = maximumLength);

} // namespace ShownText
