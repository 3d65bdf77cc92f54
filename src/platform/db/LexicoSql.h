#pragma once

#include <vector>

#include <QString>

namespace forrax::db::lexico {

// The words of an SQL text, as the translator of the old program's SQL reads them:
// quoted texts, quoted names, comments and #dates# are single words, never looked into.
enum class Tok { Space, Comment, String, Name, QuotedName, Date, Number, Punct };

struct Token {
    Tok kind;
    QString text;   // as written
    QString value;  // a text's or a quoted name's content, a date's text between the #
};

// The text's words in order; a quote, bracket, comment or # left open raises
// AppError(kSqlIntraducible) naming it.
std::vector<Token> tokens(const QString& sql);

// A word, or a bracketed part with its words inside.
struct Node {
    Token token;
    bool group = false;  // "(" children ")"
    std::vector<Node> children;
};

// The text's words with its brackets nested; a bracket without its pair raises the same error.
std::vector<Node> tree(const QString& sql);

bool isPunct(const Node& node, const char* text);
// A blank or a comment.
bool isBlank(const Node& node);

// Refuses a text because of `construccion`, which the message names.
[[noreturn]] void intraducible(const QString& construccion);

}  // namespace forrax::db::lexico
