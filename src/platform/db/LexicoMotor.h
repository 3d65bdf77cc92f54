#pragma once

#include <vector>

#include <QString>

#include "platform/db/ConnectionSettings.h"

namespace forrax::db::lexicoMotor {

// The words of an SQL text as the engine itself reads them, so that what a check sees
// is what the engine runs: on the server "-- " (with its blank), "#" and "/* */"
// comments, texts in single or double quotes with backslash escapes, names in
// backquotes; on the local file "--" and "/* */" comments, texts in single quotes
// without escapes, names in double quotes, brackets or backquotes. Only blanks of the
// ASCII set separate words: any character past it is part of a name for both engines.
enum class Kind {
    Space,
    Comment,
    // A comment whose content the server runs: "/*!", "/*M!" or an optimizer hint "/*+"
    // (told apart on the local file too, where it would be only a comment).
    ExecutableComment,
    String,
    Name,
    QuotedName,
    Number,
    // A variable or parameter: @x, @@x, ?, and on the local file :x, $x, #x.
    Variable,
    Punct,
};

struct Word {
    Kind kind;
    QString text; // as written
    QString value; // a text's or a quoted name's content
};

// The text's words in order. A quote or a comment left open (one the engine would not
// take as running to the end) raises AppError(kSoloLectura) naming it.
std::vector<Word> words(const QString& sql, Engine engine);

} // namespace forrax::db::lexicoMotor
