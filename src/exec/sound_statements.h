// The sound and timing statements: BEEP / BELL, SOUND, PLAYSOUND, SLEEP / WAIT / PAUSE and ALERT. Each lets
// the run continue with the next statement. Without a sound output (`interp.sound` none) they make no
// sound and do not wait; ALERT still prints.
#pragma once

#include "exec/interpreter.h"
#include "exec/statement_records.h"

namespace tarnwick {

bool executeBeep(Interpreter& interp);
// SOUND, PLAYSOUND, SLEEP and ALERT, by the record's operation.
bool executeSoundStatement(Interpreter& interp, const SoundRecord& stmt);

}  // namespace tarnwick
