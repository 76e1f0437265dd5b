#pragma once

class CTagImage;

// Connects the tag image to the PLC messages: a value the operator changed queues its
// message's write on every channel of the project, and the full synchronisation finds the
// channels of each message in the process-wide message manager and transfers it through
// the PLC channels. The tag image's other hooks stay as they were.
void ConnectTagImageToPlcMessages(CTagImage& tagImage);
