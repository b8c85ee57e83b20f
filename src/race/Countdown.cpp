/*
 * Runs the countdown as a repeating call that Start schedules and CountdownUpdate cancels once the
 * time is used up.
 */
#include "race/Countdown.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

void Countdown::Show(const std::string& s) {
    if (countdownText) countdownText->SetText(s);
}

void Countdown::Start() {
    char buf[32];
    // %g drops trailing zeros, so 3.0 shows as "3" and 2.5 as "2.5".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(countdownTime));
    Show(buf);
    InvokeRepeating(&Countdown::CountdownUpdate, countDelay, countDelay);
}

void Countdown::CountdownUpdate() {
    // Subtracting timeScale takes off 1 at normal speed and 0 at a scale of 0.
    countdownTime -= platform::Time::timeScale;
    if (countdownTime > 0.0f) {
        Show(std::to_string(static_cast<long>(std::lround(countdownTime))));
        return;
    }
    // From 3 at normal speed the ticks show 2 and 1, and the third lands here without writing "0".
    // Left running, the repeat would fire onZero again on each later tick.
    CancelInvoke(&Countdown::CountdownUpdate);
    onZero.Invoke();
}

void Countdown::StartRace() { Invoke(&Countdown::HideCountdown, 2.0f); }

void Countdown::HideCountdown() { gameObject()->SetActive(false); }

void Countdown::Reflect(platform::ComponentBuilder<Countdown>& r) {
    r.FIELD(countdownTime);
    r.FIELD(countDelay);
    r.FIELD(countdownText);
    r.FIELD(onZero);
    r.FIELD(goText);
    r.METHOD(CountdownUpdate);
    r.METHOD(StartRace);
    r.METHOD(HideCountdown);
}
