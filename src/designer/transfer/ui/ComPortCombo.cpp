/*
 * Fills the combo from the ports that CPanelTransfer reports as openable, then settles the
 * selection once the list is complete.
 */
#include "designer/transfer/ui/ComPortCombo.h"

#include <string>

#include <QComboBox>

#include "designer/base/TextResources.h"
#include "designer/transfer/PanelTransfer.h"
#include "platform/MessageSink.h"

int FillComPortCombo(QComboBox* combo, int storedPort, const platform::SerialSettingLookup& lookup,
                     const platform::SerialDeviceSource& source)
{
    combo->clear();
    for (const CPanelTransfer::OpenablePort& port : CPanelTransfer::ListOpenablePortDevices(lookup, source)) {
        const std::string text = FormatResString(46300, {platform::SerialPortName(port.number), port.device});
        combo->addItem(QString::fromStdString(text), port.number);
    }
    if (combo->count() == 0) {
        MessageBoxById(534, std::string(), platform::MessageStyle::IconError);
        return 0;
    }
    // A stored port missing from the list gives -1 and falls back to index 0, which exists because
    // an empty list has already returned.
    const int stored = combo->findData(storedPort);
    combo->setCurrentIndex(stored >= 0 ? stored : 0);
    return combo->count();
}
