// Recursive descent over ten precedence levels (OR loosest, power tightest), with the operator spellings
// normalised as the trees are built.
#include "parser/expression_parser.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "exec/interpreter.h"
#include "numeric/rational.h"
#include "runtime/numeric_messages.h"
#include "runtime/reporter.h"
#include "runtime/text_folding.h"
#include "runtime/value_text.h"

namespace tarnwick {

namespace {

using NodePtr = std::unique_ptr<ExprNode>;

// Both the parser's recursion and the nesting height of the trees it builds stay below this, so neither
// parsing nor evaluating a tree can exhaust the C++ stack. Each parenthesis, call argument list, NOT, sign
// and power exponent is one level of nesting, and so is each right operand; a left operand is not, so a
// left-associative chain such as 1+1+1+... is not nesting at all and may be of any length (the parser
// builds it in a loop, the evaluator walks it in one).
constexpr uint32_t kMaxExpressionNesting = 1000;

struct NestingGuard {
    Parser& parser;
    bool ok;
    explicit NestingGuard(Parser& p)
        : parser(p), ok(++p.expressionDepth <= static_cast<int>(kMaxExpressionNesting)) {}
    ~NestingGuard() { --parser.expressionDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// Reported once per expression; every level then unwinds without parsing further.
void reportTooDeep(Parser& parser) {
    if (parser.expressionTooDeep) return;
    parser.expressionTooDeep = true;
    printSyntaxMessage(parser, "Expression too deeply nested");
    countSyntaxError(parser.interp);
}

bool isOperator(const Token& token, std::string_view text) {
    return token.kind == TokenKind::Operator && token.text == text;
}

uint32_t heightOf(const NodePtr& node) { return node ? node->height : 0; }

void setHeight(Parser& parser, ExprNode& node, uint32_t childHeight) {
    node.height = childHeight + 1;
    if (node.height > kMaxExpressionNesting) reportTooDeep(parser);
}

NodePtr makeBinary(Parser& parser, BinaryOperator op, NodePtr left, NodePtr right) {
    auto node = std::make_unique<ExprNode>(ExprKind::BinaryOp);
    node->op = op;
    // The left operand is reached by a loop, the right one by recursion.
    node->height = std::max(heightOf(left), heightOf(right) + 1);
    if (node->height > kMaxExpressionNesting) reportTooDeep(parser);
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

NodePtr makeNumber(double value) {
    auto node = std::make_unique<ExprNode>(ExprKind::NumberLiteral);
    node->number = value;
    return node;
}

NodePtr makeStringLiteral(std::string_view text) {
    auto node = std::make_unique<ExprNode>(ExprKind::StringLiteral);
    node->text = text;
    return node;
}

NodePtr parseOr(Parser& parser);
NodePtr parseUnary(Parser& parser);

// A name followed by "(": arguments up to ")" and an optional ".field".
NodePtr parseCall(Parser& parser, std::string_view name) {
    auto node = std::make_unique<ExprNode>(ExprKind::CallOrIndex);
    node->name = lowerAscii(name);
    advance(parser);  // "("
    uint32_t childHeight = 0;
    if (currentToken(parser).kind == TokenKind::RParen) {
        advance(parser);
    } else {
        for (;;) {
            if (currentToken(parser).kind == TokenKind::Hash) advance(parser);  // EOF(#1) is EOF(1)
            const Token& first = currentToken(parser);
            if (first.kind == TokenKind::Word && peekToken(parser, 1).kind == TokenKind::LParen &&
                peekToken(parser, 2).kind == TokenKind::RParen) {
                // A bare name() passes a whole array by its name.
                std::string_view arrayName = trimBlanks(first.text);
                if (node->args.size() < kMaxCallArguments) node->args.push_back(makeStringLiteral(arrayName));
                advance(parser);
                advance(parser);
                advance(parser);
            } else if (node->args.size() < kMaxCallArguments) {
                NodePtr arg = parseExpression(parser);
                if (parser.expressionTooDeep) return nullptr;
                childHeight = std::max(childHeight, heightOf(arg));
                node->args.push_back(std::move(arg));
            } else {
                // Arguments beyond the limit are not parsed: the ")" check below reports them.
                break;
            }
            if (currentToken(parser).kind != TokenKind::Comma) break;
            advance(parser);
        }
        expectToken(parser, TokenKind::RParen);
    }
    setHeight(parser, *node, childHeight);
    if (isOperator(currentToken(parser), ".")) {
        advance(parser);
        const Token& field = currentToken(parser);
        if (field.kind == TokenKind::Word) {
            // pts(i).x reads the element i of the field array pts.x.
            node->name += '.';
            node->name += lowerAscii(trimBlanks(field.text));
            advance(parser);
        } else {
            printSyntaxMessage(parser, "Expected field name after array element");
        }
    }
    return node;
}

NodePtr parseWord(Parser& parser, const Token& token) {
    const std::string_view name = trimBlanks(token.text);
    advance(parser);
    const std::string lower = lowerAscii(name);
    if (lower == "true" || lower == "false") {
        auto node = std::make_unique<ExprNode>(ExprKind::BoolLiteral);
        node->boolValue = lower == "true";
        return node;
    }
    const Token& next = currentToken(parser);
    if (isOperator(next, ".")) {
        advance(parser);
        const Token& field = currentToken(parser);
        if (field.kind != TokenKind::Word) {
            printSyntaxMessage(parser, "Expected field name after '.'");
            return nullptr;
        }
        auto node = std::make_unique<ExprNode>(ExprKind::Variable);
        node->name = name;
        node->name += '.';
        node->name += field.text;
        advance(parser);
        return node;
    }
    if (next.kind == TokenKind::LParen) return parseCall(parser, name);
    auto node = std::make_unique<ExprNode>(ExprKind::Variable);
    node->name = name;
    return node;
}

// A rational literal without its "r": "p/q", a decimal or exponent form, or a whole number. A value that no
// 64-bit fraction holds becomes its plain number, with a message rather than a silently saturated fraction.
NodePtr parseRationalLiteral(Parser& parser, std::string_view body) {
    NumericFaults faults = 0;
    RationalResult r;
    const std::size_t slash = body.find('/');
    if (slash != std::string_view::npos) {
        r = rationalFromParts(parseNumber(body.substr(0, slash)), parseNumber(body.substr(slash + 1)), faults);
    } else if (body.find_first_of(".e") != std::string_view::npos) {
        r = rationalFromDouble(parseNumber(body));
        if (!r.exact) faults |= kRationalOutOfRange;
    } else {
        r = rationalFromParts(parseNumber(body), 1.0, faults);
    }
    reportNumericFaults(parser.interp.report, faults);
    if (!r.exact) return makeNumber(r.value);
    auto node = std::make_unique<ExprNode>(ExprKind::RationalLiteral);
    node->numerator = r.fraction.num;
    node->denominator = r.fraction.den;
    return node;
}

NodePtr parseNumberToken(Parser& parser, const Token& token) {
    const std::string t = lowerAscii(trimBlanks(token.text));
    advance(parser);
    const char suffix = t.empty() ? '\0' : t.back();
    const std::string_view body = std::string_view(t).substr(0, t.empty() ? 0 : t.size() - 1);
    if (suffix == 'i' || suffix == 'j') {
        auto node = std::make_unique<ExprNode>(ExprKind::ImaginaryLiteral);
        node->number = parseNumber(body);
        return node;
    }
    if (suffix == 'r') return parseRationalLiteral(parser, body);
    return makeNumber(parseNumber(t));
}

NodePtr parsePrimary(Parser& parser) {
    if (parser.expressionTooDeep) return nullptr;
    const Token& token = currentToken(parser);
    switch (token.kind) {
        case TokenKind::Word:
            return parseWord(parser, token);
        case TokenKind::Number:
            return parseNumberToken(parser, token);
        case TokenKind::String: {
            advance(parser);
            return makeStringLiteral(token.text);
        }
        case TokenKind::LParen: {
            advance(parser);
            NodePtr inner = parseExpression(parser);
            if (parser.expressionTooDeep) return nullptr;
            expectToken(parser, TokenKind::RParen);
            return inner;
        }
        default: {
            std::string line = "Unexpected token in expression: '";
            line += token.text;
            line += "'";
            printSyntaxMessage(parser, line);
            countSyntaxError(parser.interp);
            advance(parser);
            return nullptr;
        }
    }
}

// Level 10: a primary, optionally "^" or "**" and a signed, right-associative exponent.
NodePtr parsePower(Parser& parser) {
    NodePtr base = parsePrimary(parser);
    const Token& token = currentToken(parser);
    if (parser.expressionTooDeep || !(isOperator(token, "^") || isOperator(token, "**"))) return base;
    advance(parser);
    NestingGuard guard(parser);
    if (!guard.ok) {
        reportTooDeep(parser);
        return nullptr;
    }
    NodePtr exponent = parseUnary(parser);
    return makeBinary(parser, BinaryOperator::Power, std::move(base), std::move(exponent));
}

// Level 9: signs. Unary minus is 0 - x; unary plus leaves its operand alone.
NodePtr parseUnary(Parser& parser) {
    const Token& token = currentToken(parser);
    const bool minus = isOperator(token, "-");
    if (parser.expressionTooDeep || !(minus || isOperator(token, "+"))) return parsePower(parser);
    advance(parser);
    NestingGuard guard(parser);
    if (!guard.ok) {
        reportTooDeep(parser);
        return nullptr;
    }
    NodePtr operand = parseUnary(parser);
    if (!minus) return operand;
    return makeBinary(parser, BinaryOperator::Subtract, makeNumber(0.0), std::move(operand));
}

// Level 8: * / \ % MOD DIV.
bool multiplicativeOperator(const Token& token, BinaryOperator& op) {
    if (token.kind == TokenKind::Operator) {
        if (token.text == "*") op = BinaryOperator::Multiply;
        else if (token.text == "/") op = BinaryOperator::Divide;
        else if (token.text == "\\") op = BinaryOperator::IntegerDivide;
        else if (token.text == "%") op = BinaryOperator::Mod;
        else return false;
        return true;
    }
    if (isKeyword(token, "mod")) {
        op = BinaryOperator::Mod;
        return true;
    }
    if (isKeyword(token, "div")) {
        op = BinaryOperator::IntegerDivide;
        return true;
    }
    return false;
}

// One left-associative level: operands parsed by `next`, joined while `operatorAt` names the current token.
template <typename Next, typename OperatorAt>
NodePtr parseLeftChain(Parser& parser, Next next, OperatorAt operatorAt) {
    NodePtr left = next(parser);
    BinaryOperator op;
    while (!parser.expressionTooDeep && operatorAt(currentToken(parser), op)) {
        advance(parser);
        NodePtr right = next(parser);
        left = makeBinary(parser, op, std::move(left), std::move(right));
    }
    return left;
}

// The right operand of a multiplicative operator is parsed at the unary level, so a * -b is allowed.
NodePtr parseMultiplicative(Parser& parser) { return parseLeftChain(parser, parseUnary, multiplicativeOperator); }

// Level 7: + and -.
NodePtr parseAdditive(Parser& parser) {
    return parseLeftChain(parser, parseMultiplicative, [](const Token& token, BinaryOperator& op) {
        op = isOperator(token, "+") ? BinaryOperator::Add : BinaryOperator::Subtract;
        return isOperator(token, "+") || isOperator(token, "-");
    });
}

// Level 6: & (string concatenation).
NodePtr parseConcatenation(Parser& parser) {
    return parseLeftChain(parser, parseAdditive, [](const Token& token, BinaryOperator& op) {
        op = BinaryOperator::Concat;
        return isOperator(token, "&");
    });
}

bool relationalOperator(const Token& token, BinaryOperator& op) {
    if (token.kind == TokenKind::Equals) {
        op = BinaryOperator::Equal;
        return true;
    }
    if (token.kind != TokenKind::Operator) return false;
    const std::string_view t = token.text;
    if (t == "=" || t == "==") op = BinaryOperator::Equal;
    else if (t == "<>") op = BinaryOperator::NotEqual;
    else if (t == "<") op = BinaryOperator::Less;
    else if (t == ">") op = BinaryOperator::Greater;
    else if (t == "<=") op = BinaryOperator::LessEqual;
    else if (t == ">=") op = BinaryOperator::GreaterEqual;
    else return false;
    return true;
}

// Level 5: at most one comparison; a < b < c stops after a < b.
NodePtr parseRelational(Parser& parser) {
    NodePtr left = parseConcatenation(parser);
    BinaryOperator op;
    if (parser.expressionTooDeep || !relationalOperator(currentToken(parser), op)) return left;
    advance(parser);
    if (op == BinaryOperator::Equal) {
        // "==" arrives as two Equals tokens.
        const Token& second = currentToken(parser);
        if (second.kind == TokenKind::Equals || isOperator(second, "=")) advance(parser);
    }
    NodePtr right = parseConcatenation(parser);
    return makeBinary(parser, op, std::move(left), std::move(right));
}

// Level 4: NOT binds looser than comparisons, so NOT a = b is NOT (a = b).
NodePtr parseNot(Parser& parser) {
    if (parser.expressionTooDeep || !isKeyword(currentToken(parser), "not")) return parseRelational(parser);
    advance(parser);
    NestingGuard guard(parser);
    if (!guard.ok) {
        reportTooDeep(parser);
        return nullptr;
    }
    NodePtr operand = parseNot(parser);
    return makeBinary(parser, BinaryOperator::Not, nullptr, std::move(operand));
}

// Levels 1 to 3: left-associative chains of the words AND, XOR and OR.
template <BinaryOperator Which>
bool keywordOperator(const Token& token, BinaryOperator& op) {
    op = Which;
    return isKeyword(token, operatorText(Which));
}

NodePtr parseAnd(Parser& parser) { return parseLeftChain(parser, parseNot, keywordOperator<BinaryOperator::And>); }
NodePtr parseXor(Parser& parser) { return parseLeftChain(parser, parseAnd, keywordOperator<BinaryOperator::Xor>); }
NodePtr parseOr(Parser& parser) { return parseLeftChain(parser, parseXor, keywordOperator<BinaryOperator::Or>); }

bool endsStatement(TokenKind kind) {
    return kind == TokenKind::Newline || kind == TokenKind::Colon || kind == TokenKind::EndOfInput;
}

}  // namespace

NodePtr parseExpression(Parser& parser) {
    const bool outermost = parser.expressionDepth == 0;
    if (outermost) parser.expressionTooDeep = false;
    NodePtr tree;
    {
        NestingGuard guard(parser);
        if (guard.ok) tree = parseOr(parser);
        else reportTooDeep(parser);
    }
    if (!parser.expressionTooDeep) return tree;
    tree.reset();
    // The rest of a too-deep expression cannot be parsed sensibly: skip to the end of the statement so that
    // one message stands for it.
    if (outermost) {
        while (!endsStatement(currentToken(parser).kind)) advance(parser);
    }
    return nullptr;
}

}  // namespace tarnwick
