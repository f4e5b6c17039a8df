// The sound and timing statements through a recording console and a recording sound output: which tones,
// waits and player calls each statement makes, in batch mode and interactively, and how ALERT shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/recording_console.h"
#include "console/recording_sound.h"
#include "driver/run_script.h"

namespace tarnwick {
namespace {

using Calls = std::vector<std::string>;

struct SoundRun {
    RecordingConsole console;
    RecordingSound sound;
    Interpreter interp;

    explicit SoundRun(bool batch) {
        interp.report.console = &console;
        interp.sound = &sound;
        interp.batchMode = batch;
    }
    SoundRun& run(const std::string& script) {
        runScript(interp, script);
        return *this;
    }
};

struct Case {
    const char* script;
    bool batch;
    Calls calls;
};

TEST(SoundStatements, TonesAndWaits) {
    const std::string longest = "9223372036854775807";
    const Case cases[] = {
        {"SOUND 440, 500", true, {"tone 440 500"}},
        // Outside 37 ... 32767 the duration passes in silence; frequency and duration are floored.
        {"SOUND 20, 500", true, {"pause 500"}},
        {"SOUND 36.9, 10 : SOUND 37, 10 : SOUND 32767.9, 10 : SOUND 32768, 10 : SOUND -440, 10", true,
         {"pause 10", "tone 37 10", "tone 32767 10", "pause 10", "pause 10"}},
        {"SOUND 440, 0 : SOUND 440, 0.9 : SOUND 440, -5 : SOUND 440, 1.9", true, {"tone 440 1"}},
        // A NaN duration makes nothing happen; a NaN frequency is out of range; infinite ones saturate.
        {"SOUND 440, NAN : SOUND NAN, 5 : SOUND INF, 5 : SOUND 440, INF", true,
         {"pause 5", "pause 5", "tone 440 " + longest}},
        {"BEEP : BELL", true, {"tone 1000 250", "tone 1000 250"}},
        // Interactive waits: SLEEP, WAIT and PAUSE are one statement.
        {"SLEEP 1000 : WAIT 1.9 : PAUSE 0 : SLEEP -5 : SLEEP 0.5 : SLEEP NAN : SLEEP INF", false,
         {"pause 1000", "pause 1", "pause " + longest}},
        // Batch mode skips the waits, never the sounds.
        {"SLEEP 5000 : SLEEP : WAIT 3 : PAUSE : SOUND 440, 10 : SOUND 20, 10 : BEEP", true,
         {"tone 440 10", "pause 10", "tone 1000 250"}},
    };
    for (const Case& c : cases) {
        SoundRun run(c.batch);
        run.run(c.script);
        EXPECT_EQ(run.sound.calls, c.calls) << c.script;
        EXPECT_EQ(run.console.output(), "") << c.script;
    }
}

TEST(SoundStatements, SleepWithoutDurationWaitsForAKeyUnlessInBatchMode) {
    for (bool batch : {false, true}) {
        SoundRun run(batch);
        run.console.keys.push_back("x");
        run.run("SLEEP\nPRINT \"after\"\n");
        int keyWaits = 0;
        for (const ConsoleEvent& event : run.console.events) keyWaits += event.kind == ConsoleEventKind::WaitKey;
        EXPECT_EQ(keyWaits, batch ? 0 : 1);
        EXPECT_EQ(run.console.output(), "after\n");
        EXPECT_TRUE(run.sound.calls.empty());
    }
}

TEST(SoundStatements, PlaySoundChoosesThePlayerByExtensionAndTheModeByOption) {
    const Case cases[] = {
        {"PLAYSOUND \"a.WAV\"", true, {"wave a.WAV sync"}},
        {"PLAYSOUND \"  b.wav \", \" ASYNC \"", true, {"wave b.wav async"}},
        {"PLAYSOUND \"c.wav\", \"Loop\"", true, {"wave c.wav loop"}},
        {"PLAYSOUND \"d.wav\", \"whenever\"", true, {"wave d.wav sync"}},
        // Media files: the device is closed before each open, and closed again after a synchronous play.
        {"PLAYSOUND \"m.mp3\"", true, {"close media", "open media m.mp3", "play media wait", "close media"}},
        {"PLAYSOUND \"m.ogg\", \"async\"", true, {"close media", "open media m.ogg", "play media"}},
        {"PLAYSOUND \"m.flac\", \"LOOP\"", true, {"close media", "open media m.flac", "play media repeat"}},
        {"PLAYSOUND \"wav\"", true, {"close media", "open media wav", "play media wait", "close media"}},
        // Wave sounds and media files do not stop each other; an empty name stops both.
        {"PLAYSOUND \"w.wav\", \"loop\" : PLAYSOUND \"m.mp3\", \"loop\" : PLAYSOUND \"  \"", true,
         {"wave w.wav loop", "close media", "open media m.mp3", "play media repeat", "stop wave", "close media"}},
        // A numeric file operand is the number's text.
        {"PLAYSOUND 7", false, {"close media", "open media 7", "play media wait", "close media"}},
    };
    for (const Case& c : cases) {
        SoundRun run(c.batch);
        run.run(c.script);
        EXPECT_EQ(run.sound.calls, c.calls) << c.script;
        EXPECT_EQ(run.console.output(), "") << c.script;
    }
}

TEST(SoundStatements, MediaFileThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
    SoundRun run(true);
    run.sound.unreadableMedia.insert("gone.mp3");
    run.run("PLAYSOUND \" gone.mp3 \"\nPRINT \"next\"\n");
    EXPECT_EQ(run.console.output(), "Error playing audio file: gone.mp3\nnext\n");
    EXPECT_EQ(run.sound.calls, (Calls{"close media", "open media gone.mp3"}));
}

TEST(SoundStatements, AlertInBatchModeIsOneLine) {
    SoundRun run(true);
    run.run("ALERT \"Disk full\"\nALERT 42\nALERT 1 = 1\nALERT 0.1 + 0.2\n");
    EXPECT_EQ(run.console.output(), "[ALERTA] Disk full\n[ALERTA] 42\n[ALERTA] 1\n[ALERTA] 0.3\n");
    EXPECT_TRUE(run.sound.calls.empty());
}

TEST(SoundStatements, AlertInteractivelyBeepsShowsTheAlertOnRedAndWaitsForAKey) {
    SoundRun run(false);
    run.console.keys.push_back("x");
    run.run("COLOR 14, 1\nALERT \"Disk full\"\n");
    EXPECT_EQ(run.sound.calls, (Calls{"tone 1000 250"}));
    std::string shown;
    for (const ConsoleEvent& event : run.console.events) {
        if (event.kind == ConsoleEventKind::Text)
            shown += std::to_string(event.foreground) + "/" + std::to_string(event.background) + ":" + event.text;
        if (event.kind == ConsoleEventKind::LineEnd) shown += "|";
        if (event.kind == ConsoleEventKind::WaitKey) shown += "<key>";
    }
    EXPECT_EQ(shown, "|7/4: [!] ALERTA: Disk full |7/0: (Pulsa una tecla para continuar...)|<key>");
    // The console is left at 7 on 0; the recorded colours are still those of COLOR.
    EXPECT_EQ(run.console.foreground(), 7);
    EXPECT_EQ(run.console.background(), 0);
    EXPECT_EQ(run.interp.currentForeground, 14);
    EXPECT_EQ(run.interp.currentBackground, 1);
}

}  // namespace
}  // namespace tarnwick
