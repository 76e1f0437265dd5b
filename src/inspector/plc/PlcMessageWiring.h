#pragma once

class CAlarmManager;
class CTagImage;

// Connects the tag image to the PLC messages: a value the operator changed queues its
// message's write on every channel of the project, and the full synchronisation finds the
// channels of each message in the process-wide message manager and transfers it through
// the PLC channels. The tag image's other hooks stay as they were.
void ConnectTagImageToPlcMessages(CTagImage& tagImage);

// The alarm manager tells the PLC through the state block of every channel: bit 5 of word 2
// when a history record was written, bit 4 of word 0 while unacknowledged errors exist.
void ConnectAlarmsToPlcState(CAlarmManager& alarms);
