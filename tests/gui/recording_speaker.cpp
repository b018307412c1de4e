/*
 * Appends one entry per say() call, stamped with the manual clock's current time.
 */
#include "recording_speaker.h"

#include "manual_clock.h"

// The clock is kept by reference, so it must outlive the speaker.
RecordingSpeaker::RecordingSpeaker(const ManualClock& clock)
    : clock(clock)
{ }

void RecordingSpeaker::say(const std::string& word, double volume, double rate)
{
    said.push_back({word, volume, clock.now(), rate});
}
