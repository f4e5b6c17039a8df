// Parse rules of record declarations: TYPE ... END TYPE, which fills the type table while parsing and leaves a
// NOP, and DIM name AS type / DIM name(bounds) AS type. Types must be declared above their first use, because
// DIM ... AS looks the type up while it is parsed.
#include <string>

#include "exec/interpreter.h"
#include "parser/block_matching.h"
#include "parser/record_statements.h"
#include "parser/statement_rules.h"
#include "runtime/record_types.h"
#include "runtime/reporter.h"
#include "runtime/reserved_names.h"

namespace tarnwick {

namespace {

// END TYPE or ENDTYPE at the cursor: the number of words it takes, else 0.
int endTypeLength(const Parser& parser) {
    const Token& token = currentToken(parser);
    if (isKeyword(token, "endtype")) return 1;
    if (isKeyword(token, "end") && isKeyword(peekToken(parser, 1), "type")) return 2;
    return 0;
}

// After an error inside a TYPE block the rest of the block is dropped up to and including its END TYPE, so
// that its field lines are not taken for statements and reported once more.
StmtPtr failAndSkipBlock(Parser& parser, std::string_view message) {
    printLine(parser.interp.report, message);
    while (currentToken(parser).kind != TokenKind::EndOfInput) {
        if (const int words = endTypeLength(parser)) {
            parser.position += words;
            break;
        }
        advance(parser);
    }
    return nullptr;
}

// field [AS type]: AS STRING makes the field a string one ("$" appended); any other type word is numeric. A
// field written at the start of a line right before a ":" arrives as a label token ("x:"), and is a field all
// the same.
RecordField parseField(Parser& parser) {
    const Token& token = currentToken(parser);
    RecordField field{token.kind == TokenKind::Label ? labelName(token) : trimmedText(token), false};
    advance(parser);
    if (token.kind == TokenKind::Label) return field;
    field.isString = field.name.ends_with('$');
    if (acceptKeyword(parser, "as") && currentToken(parser).kind == TokenKind::Word) {
        if (lowerText(currentToken(parser)) == "string") {
            field.isString = true;
            if (!field.name.ends_with('$')) field.name += '$';
        }
        advance(parser);
    }
    return field;
}

}  // namespace

StmtPtr parseType(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected type name after TYPE");
    RecordType type;
    type.name = lowerText(currentToken(parser));
    advance(parser);
    // A keyword as type name would make DIM ... AS ambiguous to read; the block is still read to its end.
    if (isReservedName(type.name)) return failAndSkipBlock(parser, "Cannot use reserved word as type name: " + type.name);
    for (;;) {
        const TokenKind kind = currentToken(parser).kind;
        if (kind == TokenKind::Newline || kind == TokenKind::Colon) {
            advance(parser);
            continue;
        }
        if (kind == TokenKind::EndOfInput) return failWith(parser, "Unterminated TYPE block: " + type.name);
        if (const int words = endTypeLength(parser)) {
            parser.position += words;
            break;
        }
        if (kind != TokenKind::Word && kind != TokenKind::Label) return failAndSkipBlock(parser, "Expected field name in TYPE " + type.name);
        // A field beyond the limit would be left out of every record copy and call, so it is refused.
        if (type.fields.size() == kMaxRecordFields) {
            return failAndSkipBlock(parser, "Too many fields in TYPE " + type.name + " (at most 32)");
        }
        type.fields.push_back(parseField(parser));
    }
    // Known to DIM ... AS only from here on.
    parser.interp.recordTypes.types.push_back(std::move(type));
    return std::make_unique<PlainStmt>(StmtKind::Nop);
}

StmtPtr failDimAsInList(Parser& parser, const std::string& name) {
    return failWith(parser, "DIM ... AS declares one name alone: " + name);
}

StmtPtr parseDimAs(Parser& parser, std::string name, ExprPtr lowerBound, ExprPtr upperBound, bool isArray) {
    advance(parser);  // AS
    if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected type name after AS in DIM");
    const std::string typeWord = lowerText(currentToken(parser));
    advance(parser);
    if (currentToken(parser).kind == TokenKind::Comma) return failDimAsInList(parser, name);
    const bool known = findType(parser.interp.recordTypes, typeWord) >= 0;
    auto stmt = std::make_unique<DimRecordStmt>();
    if (isArray) {
        // Primitive types have no array form: string arrays are named with "$".
        if (!known) return failWith(parser, "Unknown TYPE in DIM: " + typeWord);
        if (!upperBound) return failWith(parser, "Expected bounds for array of records: " + name);
        stmt->lowerBound = std::move(lowerBound);
        stmt->upperBound = std::move(upperBound);
    }
    stmt->name = std::move(name);
    stmt->typeName = known ? typeWord : std::string(kPrimitiveTypePrefix) + typeWord;
    stmt->isArray = isArray;
    return stmt;
}

}  // namespace tarnwick
