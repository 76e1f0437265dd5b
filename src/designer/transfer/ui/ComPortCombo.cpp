#include "designer/transfer/ui/ComPortCombo.h"

#include <string>

#include <QComboBox>

#include "designer/base/TextResources.h"
#include "designer/transfer/PanelTransfer.h"
#include "platform/MessageSink.h"

int FillComPortCombo(QComboBox* combo, int storedPort, const platform::SerialSettingLookup& lookup)
{
    combo->clear();
    for (const std::string& name : CPanelTransfer::ListOpenablePorts(lookup))
        combo->addItem(QString::fromStdString(name), std::stoi(name.substr(3)));
    if (combo->count() == 0) {
        MessageBoxById(534, std::string(), platform::MessageStyle::IconError);
        return 0;
    }
    const int stored = combo->findData(storedPort);
    combo->setCurrentIndex(stored >= 0 ? stored : 0);
    return combo->count();
}
