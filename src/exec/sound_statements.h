// The sound and timing statements: BEEP / BELL, SOUND, PLAYSOUND, SLEEP / WAIT / PAUSE and ALERT. Each lets
// the run continue with the next statement. Without a sound output (`interp.sound` none) they make no
// sound and do not wait; ALERT still prints.
#pragma once

#include "exec/interpreter.h"
#include "parser/statement.h"

namespace tarnwick {

bool executeBeep(Interpreter& interp);
bool executeSound(Interpreter& interp, const TwoExprStmt& stmt);
bool executePlaySound(Interpreter& interp, const TwoExprStmt& stmt);
bool executeSleep(Interpreter& interp, const OneExprStmt& stmt);
bool executeAlert(Interpreter& interp, const OneExprStmt& stmt);

}  // namespace tarnwick
