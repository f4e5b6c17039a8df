// The editor support in editors/ against the interpreter's own tables, so that highlighting cannot drift from the
// language: every statement word, reserved word and built-in function the interpreter knows is highlighted, the
// TextMate grammar names nothing as a keyword that the interpreter does not reserve nor as a built-in that it does
// not have, and the Vim syntax file lists exactly what the grammar lists.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "eval/builtins.h"
#include "parser/statement_parser.h"
#include "runtime/reserved_names.h"

namespace tarnwick {
namespace {

using Words = std::set<std::string>;

std::string readFile(const std::string& relativePath) {
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The names of one word rule of the TextMate grammar: the alternatives of "(?:a|b|c)" in the "match" that
// follows the rule's key, with the regex escape of "$" undone.
Words grammarWords(const std::string& grammar, const std::string& rule) {
    const size_t key = grammar.find("\"" + rule + "\": {");
    if (key == std::string::npos) return {};
    const size_t open = grammar.find("(?:", key);
    const size_t close = grammar.find(')', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    Words words;
    std::string word;
    for (size_t i = open + 3; i <= close; ++i) {
        const char c = grammar[i];
        if (c == '|' || c == ')') {
            words.insert(word);
            word.clear();
        } else if (c != '\\') {
            word += c;
        }
    }
    return words;
}

// The words of every "syntax keyword GROUP ..." line of the Vim syntax file.
Words vimWords(const std::string& syntax, const std::string& group) {
    Words words;
    std::istringstream lines(syntax);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream parts(line);
        std::string command, keyword, name, word;
        parts >> command >> keyword >> name;
        if (command != "syntax" || keyword != "keyword" || name != group) continue;
        while (parts >> word) words.insert(word);
    }
    return words;
}

std::string missingFrom(const Words& wanted, const Words& present) {
    std::string missing;
    for (const std::string& word : wanted) {
        if (!present.count(word)) missing += word + " ";
    }
    return missing;
}

Words unionOf(std::initializer_list<Words> sets) {
    Words all;
    for (const Words& s : sets) all.insert(s.begin(), s.end());
    return all;
}

class EditorGrammar : public ::testing::Test {
protected:
    const std::string grammar = readFile("editors/vscode/syntaxes/tarnwick.tmLanguage.json");
    const std::string vim = readFile("editors/vim/syntax/tarnwick.vim");
    const Words keywords = grammarWords(grammar, "keywords");
    const Words operatorWords = grammarWords(grammar, "operator-words");
    const Words constants = grammarWords(grammar, "constants");
    const Words builtins = grammarWords(grammar, "builtins");
};

TEST_F(EditorGrammar, HighlightsEveryWordTheInterpreterKnows) {
    ASSERT_FALSE(keywords.empty() || operatorWords.empty() || constants.empty() || builtins.empty())
        << "a word rule of the grammar was not found";
    Words statements;
    for (std::string_view word : statementWords()) statements.emplace(word);
    Words reserved;
    for (std::string_view word : reservedWords()) reserved.emplace(word);
    Words functions;
    for (const auto& table : builtinTables()) {
        for (const BuiltinEntry& entry : table) functions.emplace(entry.name);
    }
    ASSERT_FALSE(statements.empty() || reserved.empty() || functions.empty());

    // LEFT$, MID$ and RIGHT$ begin a statement (the substring assignment) and are functions as well.
    EXPECT_EQ(missingFrom(statements, unionOf({keywords, builtins})), "");
    EXPECT_EQ(missingFrom(reserved, unionOf({keywords, operatorWords, constants})), "");
    EXPECT_EQ(missingFrom(functions, builtins), "");
    // The other way round: a word highlighted as a keyword, operator or constant is one the interpreter reserves,
    // and one highlighted as a built-in is a function the interpreter has.
    EXPECT_EQ(missingFrom(unionOf({keywords, operatorWords, constants}), unionOf({reserved, statements})), "");
    EXPECT_EQ(missingFrom(builtins, functions), "");
}

TEST_F(EditorGrammar, VimListsTheSameWordsAsTheGrammar) {
    EXPECT_EQ(vimWords(vim, "tarnwickKeyword"), keywords);
    EXPECT_EQ(vimWords(vim, "tarnwickOperatorWord"), operatorWords);
    EXPECT_EQ(vimWords(vim, "tarnwickConstant"), constants);
    EXPECT_EQ(vimWords(vim, "tarnwickBuiltin"), builtins);
}

}  // namespace
}  // namespace tarnwick
