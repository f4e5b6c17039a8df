// Label recording and the five matching passes over a finished statement list: jump targets, WHILE/DO loops,
// IF blocks, FOR loops and SELECT blocks, in that order (the order of their messages).
#include "parser/block_matching.h"

#include <cstdint>
#include <string>
#include <vector>

#include "exec/interpreter.h"
#include "parser/parser.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

// Matching errors are not capped: the parsers stop at 65535, these always count. Each is placed at the
// statement it is about.
void reportMatchError(Interpreter& interp, const Stmt& stmt, std::string_view message) {
    // Matching runs once the list is complete, so each message is placed at the statement's own
    // line rather than at the parser's current position.
    printSyntaxMessage(interp, stmt.line, message);
    ++interp.syntaxErrorCount;
}

// Indices are kept as int64_t in the stacks and link fields, and converted back here; callers pass
// only indices that came from the candidate list, so they are in range.
const Stmt& at(const Program& program, int64_t index) { return *program[static_cast<std::size_t>(index)]; }

template <typename Record>
Record& as(const StmtPtr& stmt) {
    // An unchecked downcast: every caller has already tested the statement's kind, either in a
    // switch or because only statements of that kind ever enter the stack it reads from.
    return static_cast<Record&>(*stmt);
}

// The indices, in order, of the statements that the passes look at: jumps and the statements of blocks. The
// passes walk these instead of the whole list, which in a long program is mostly other statements, each a
// memory access of its own.
using Candidates = std::vector<std::size_t>;

// One pass in ascending index order, so every matching pass sees the statements in source order.
Candidates matchingCandidates(const Program& program) {
    Candidates candidates;
    for (std::size_t i = 0; i < program.size(); ++i) {
        // The passes dereference program[i] without a test, so empty slots must be left out here.
        if (!program[i]) continue;
        switch (program[i]->kind) {
            case StmtKind::Goto:
            case StmtKind::Gosub:
            case StmtKind::If:
            case StmtKind::ElseIf:
            case StmtKind::Else:
            case StmtKind::EndIf:
            case StmtKind::While:
            case StmtKind::Wend:
            case StmtKind::Do:
            case StmtKind::Loop:
            case StmtKind::For:
            case StmtKind::ForIn:
            case StmtKind::Next:
            case StmtKind::SelectCase:
            case StmtKind::Case:
            case StmtKind::EndSelect:
                candidates.push_back(i);
                break;
            default:
                break;
        }
    }
    return candidates;
}

void checkJumpTargets(Interpreter& interp, const Program& program, const Candidates& candidates,
                      const VarTable& labels) {
    for (std::size_t i : candidates) {
        const StmtPtr& stmt = program[i];
        switch (stmt->kind) {
            case StmtKind::Goto:
            case StmtKind::Gosub: {
                // A GOTO or GOSUB label is looked up exactly as stored in the record, without
                // trimming.
                const std::string& label = as<JumpStmt>(stmt).label;
                if (!labels.has(label)) {
                    reportMatchError(interp, *stmt, (stmt->kind == StmtKind::Goto ? "Undefined label in GOTO: "
                                                                           : "Undefined label in GOSUB: ") +
                                                 label);
                }
                break;
            }
            case StmtKind::If: {
                const std::string& label = as<IfStmt>(stmt).label;
                // An IF with no GOTO target has an empty or blank label and is skipped; the
                // message quotes the label untrimmed.
                const std::string_view trimmed = trimBlanks(label);
                if (!trimmed.empty() && !labels.has(trimmed)) {
                    reportMatchError(interp, *stmt, "Undefined label in IF...GOTO: " + label);
                }
                break;
            }
            default:
                break;
        }
    }
}

// WHILE and DO share one stack, so a WEND closing a DO (or a LOOP closing a WHILE) is caught.
void matchConditionLoops(Interpreter& interp, Program& program, const Candidates& candidates) {
    // Indices of the WHILE and DO statements not yet closed, innermost last.
    std::vector<int64_t> open;
    for (std::size_t i : candidates) {
        const StmtPtr& stmt = program[i];
        const auto index = static_cast<int64_t>(i);
        switch (stmt->kind) {
            case StmtKind::While:
            case StmtKind::Do:
                open.push_back(index);
                break;
            case StmtKind::Wend: {
                if (open.empty()) {
                    reportMatchError(interp, *stmt, "WEND without WHILE");
                    break;
                }
                const StmtPtr& opener = program[static_cast<std::size_t>(open.back())];
                if (opener->kind == StmtKind::While) {
                    // The link runs both ways: the WHILE learns its WEND and the WEND learns its
                    // WHILE.
                    as<WhileStmt>(opener).loopEndIndex = index;
                    as<WendStmt>(stmt).loopStartIndex = open.back();
                } else {
                    reportMatchError(interp, *stmt, "WEND does not match DO");
                }
                // The opener is popped even on a mismatch. For example, in WHILE ... LOOP ...
                // WEND, the LOOP reports that it does not match WHILE and pops it, and the WEND
                // then finds the stack empty and reports WEND without WHILE.
                open.pop_back();
                break;
            }
            case StmtKind::Loop: {
                if (open.empty()) {
                    reportMatchError(interp, *stmt, "LOOP without DO");
                    break;
                }
                const StmtPtr& opener = program[static_cast<std::size_t>(open.back())];
                if (opener->kind == StmtKind::Do) {
                    as<DoStmt>(opener).loopEndIndex = index;
                    as<LoopStmt>(stmt).loopStartIndex = open.back();
                } else {
                    reportMatchError(interp, *stmt, "LOOP does not match WHILE");
                }
                open.pop_back();
                break;
            }
            default:
                break;
        }
    }
    // Only the innermost unclosed opener is reported, with one message however many remain open;
    // the IF, FOR and SELECT passes do the same.
    if (!open.empty()) reportMatchError(interp, at(program, open.back()), "Unclosed WHILE or DO loop");
}

// The IF, ELSEIF and ELSE statements of one open IF block, in source order.
struct OpenIfBlock {
    // The front entry is the IF itself; each later entry was linked from the entry before it when
    // it was pushed.
    std::vector<int64_t> branches;
};

// An IF or ELSEIF learns where control goes when its condition is false; an ELSE has no such field.
void linkNextBranch(Program& program, int64_t branch, int64_t target) {
    const StmtPtr& stmt = program[static_cast<std::size_t>(branch)];
    // For an ELSE neither test matches, so nothing is written.
    if (stmt->kind == StmtKind::If) as<IfStmt>(stmt).nextBranch = target;
    if (stmt->kind == StmtKind::ElseIf) as<ElseIfStmt>(stmt).nextBranch = target;
}

void setEndIf(Program& program, int64_t branch, int64_t endIf) {
    const StmtPtr& stmt = program[static_cast<std::size_t>(branch)];
    switch (stmt->kind) {
        case StmtKind::If:
            as<IfStmt>(stmt).endIfIndex = endIf;
            break;
        case StmtKind::ElseIf:
            as<ElseIfStmt>(stmt).endIfIndex = endIf;
            break;
        default:
            // The default case can only be an ELSE, because only IF, ELSEIF and ELSE indices ever
            // enter a block's branches.
            as<ElseStmt>(stmt).endIfIndex = endIf;
            break;
    }
}

void matchIfBlocks(Interpreter& interp, Program& program, const Candidates& candidates) {
    std::vector<OpenIfBlock> open;
    for (std::size_t i : candidates) {
        const StmtPtr& stmt = program[i];
        const auto index = static_cast<int64_t>(i);
        switch (stmt->kind) {
            case StmtKind::If:
                // Single-line IFs are complete in themselves.
                if (as<IfStmt>(stmt).isBlockForm()) open.push_back(OpenIfBlock{{index}});
                break;
            case StmtKind::ElseIf:
            case StmtKind::Else:
                if (open.empty()) {
                    reportMatchError(interp, *stmt, "ELSEIF/ELSE without IF");
                    break;
                }
                // Example: IF at 3, ELSEIF at 7, ELSE at 9. Here IF.nextBranch becomes 7 and
                // ELSEIF.nextBranch becomes 9; the ELSE gets its link only if something follows
                // it.
                linkNextBranch(program, open.back().branches.back(), index);
                open.back().branches.push_back(index);
                break;
            case StmtKind::EndIf:
                if (open.empty()) {
                    reportMatchError(interp, *stmt, "END IF without IF");
                    break;
                }
                // The last IF or ELSEIF of the block, when its condition is false, goes to the END
                // IF. When the last branch is an ELSE, this call writes nothing.
                linkNextBranch(program, open.back().branches.back(), index);
                // Every branch, not only the IF, records the END IF index. With the example above
                // and END IF at 12, the statements at 3, 7 and 9 all get endIfIndex 12.
                for (int64_t branch : open.back().branches) setEndIf(program, branch, index);
                open.pop_back();
                break;
            default:
                break;
        }
    }
    // Reported at the block's IF, the front of its branches.
    if (!open.empty()) reportMatchError(interp, at(program, open.back().branches.front()), "IF without END IF");
}

// The variable named after NEXT is not compared with the FOR's.
void matchForLoops(Interpreter& interp, Program& program, const Candidates& candidates) {
    // Indices of open FOR and FOR IN statements; both kinds are closed by NEXT.
    std::vector<int64_t> open;
    for (std::size_t i : candidates) {
        const StmtPtr& stmt = program[i];
        switch (stmt->kind) {
            case StmtKind::For:
            case StmtKind::ForIn:
                open.push_back(static_cast<int64_t>(i));
                break;
            case StmtKind::Next: {
                if (open.empty()) {
                    reportMatchError(interp, *stmt, "NEXT without FOR");
                    break;
                }
                const StmtPtr& opener = program[static_cast<std::size_t>(open.back())];
                if (opener->kind == StmtKind::For) {
                    // Only the opener learns its partner; the NEXT record is not written by this
                    // pass.
                    as<ForStmt>(opener).loopEndIndex = static_cast<int64_t>(i);
                } else {
                    as<ForInStmt>(opener).loopEndIndex = static_cast<int64_t>(i);
                }
                open.pop_back();
                break;
            }
            default:
                break;
        }
    }
    if (!open.empty()) reportMatchError(interp, at(program, open.back()), "FOR without NEXT");
}

struct OpenSelect {
    // The SELECT CASE statement's index.
    int64_t select;
    // Indices of the CASEs seen so far in this block, in order.
    std::vector<int64_t> cases;
};

void matchSelectBlocks(Interpreter& interp, Program& program, const Candidates& candidates) {
    std::vector<OpenSelect> open;
    for (std::size_t i : candidates) {
        const StmtPtr& stmt = program[i];
        const auto index = static_cast<int64_t>(i);
        switch (stmt->kind) {
            case StmtKind::SelectCase:
                open.push_back(OpenSelect{index, {}});
                break;
            case StmtKind::Case: {
                if (open.empty()) {
                    reportMatchError(interp, *stmt, "CASE without SELECT CASE");
                    break;
                }
                OpenSelect& block = open.back();
                // The chain runs from firstCaseIndex to each CASE's nextCaseIndex. Example: SELECT
                // at 2, CASE at 4 and 8, END SELECT at 11 gives firstCaseIndex 4, CASE 4 next 8,
                // and CASE 8 next 11.
                if (block.cases.empty()) {
                    as<SelectCaseStmt>(program[static_cast<std::size_t>(block.select)]).firstCaseIndex = index;
                } else {
                    as<CaseStmt>(program[static_cast<std::size_t>(block.cases.back())]).nextCaseIndex = index;
                }
                block.cases.push_back(index);
                break;
            }
            case StmtKind::EndSelect: {
                if (open.empty()) {
                    reportMatchError(interp, *stmt, "END SELECT without SELECT CASE");
                    break;
                }
                const OpenSelect& block = open.back();
                auto& select = as<SelectCaseStmt>(program[static_cast<std::size_t>(block.select)]);
                select.endSelectIndex = index;
                // A SELECT with no CASE points its first case at the END SELECT, so the chain
                // always ends at the END SELECT.
                if (block.cases.empty()) select.firstCaseIndex = index;
                else as<CaseStmt>(program[static_cast<std::size_t>(block.cases.back())]).nextCaseIndex = index;
                // Each CASE also records the END SELECT index (11 in the example above), as does
                // the SELECT itself.
                for (int64_t c : block.cases) as<CaseStmt>(program[static_cast<std::size_t>(c)]).endSelectIndex = index;
                open.pop_back();
                break;
            }
            default:
                break;
        }
    }
    if (!open.empty()) reportMatchError(interp, at(program, open.back().select), "SELECT CASE without END SELECT");
}

}  // namespace

std::string labelName(const Token& token) {
    std::string_view text = token.text;
    // The colon is removed only when it is the last character before trimming, and only from a
    // Label token; a line-number token is only trimmed.
    if (token.kind == TokenKind::Label && !text.empty() && text.back() == ':') text.remove_suffix(1);
    return std::string(trimBlanks(text));
}

void defineLabel(VarTable& labels, std::string_view name, std::size_t statementCount) {
    // The value is stored as decimal text. With 5 statements already in the list, the label maps
    // to "5", the index the next statement will take.
    labels.set(name, std::to_string(statementCount));
}

void defineDataLabel(Interpreter& interp, std::string_view name) {
    // Unlike defineLabel, this lower-cases the name. With 3 DATA items collected so far, the label
    // maps to "3".
    interp.dataLabelTable.set(lowerAscii(name), std::to_string(interp.dataItems.size()));
}

void matchBlocks(Interpreter& interp, Program& program, const VarTable& labels) {
    // The candidate list is built once and shared by all five passes. Each pass keeps its own
    // stack, so errors in one kind of block do not disturb the matching of the others.
    const Candidates candidates = matchingCandidates(program);
    checkJumpTargets(interp, program, candidates, labels);
    matchConditionLoops(interp, program, candidates);
    matchIfBlocks(interp, program, candidates);
    matchForLoops(interp, program, candidates);
    matchSelectBlocks(interp, program, candidates);
}

}  // namespace tarnwick
