// The console statements: PRINT (type colours, separators, print zones, TAB, SPC, colour items, USING),
// INPUT and LINE INPUT, CLS, LOCATE / AT, COLOR / COLOUR, INVERSE and NORMAL.
#pragma once

#include "exec/interpreter.h"
#include "exec/statement_records.h"
#include "runtime/value.h"

namespace tarnwick {

// The colour a COLOR operand names: a number by the floor rule modulo 16 (-1 is 15), a colour name in any
// letter case with blanks around it, or 7 for no value and for any other text.
int colourIndexOf(const Value* value);

// Records `colour` as the normal text colour and sets the console foreground to it; the background stays.
void setForeground(Interpreter& interp, int colour);

bool executePrint(Interpreter& interp, const PrintRecord& stmt);
bool executeInput(Interpreter& interp, InputRecord& stmt);
bool executeCls(Interpreter& interp);
bool executeLocate(Interpreter& interp, const TwoOperandRecord& stmt);
bool executeColor(Interpreter& interp, const TwoOperandRecord& stmt);
bool executeInverse(Interpreter& interp);
bool executeNormal(Interpreter& interp);

}  // namespace tarnwick
