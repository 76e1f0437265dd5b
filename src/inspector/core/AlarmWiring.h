#pragma once

#include "inspector/core/RuntimeObjectSet.h"

class CAlarmManager;
class CProject;
class CTagImage;

// The alarm manager among the runtime objects: made on the two stores of the retentive
// memory, it reads the error bit definitions and the panel clock, sets and restores error
// bits through the tag image, and records every system message that carries the history
// flag. Without both stores it is not made.
RuntimeObjectMaker AlarmManagerMaker();
// Every change of an error bit in the tag image goes to the alarm manager, which also
// redraws its list then. The tag image's other hooks stay as they were.
void ConnectTagImageToAlarms(CTagImage& tagImage);
// The project's error display option: whether active errors may be acknowledged.
void TakeAlarmSettings(CAlarmManager& alarms, const CProject& project);
