#pragma once

#include <array>
#include <string>
#include <vector>

#include "inspector/core/ui/SizableDialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// Assigns a serial port, or none, to each serial device the runtime uses: the
// "Connection" value of the device's machine settings key, read by its port when it opens
// next (a restart). A device without a key shows "None" and is never written. Each port
// button names the device its COM name stands for on this machine. The dialog may be
// dragged larger: the list grows, the ports and buttons follow the bottom edge.
class CCommunicationDlg : public CSizableDialog {
    Q_OBJECT

public:
    struct Device {
        std::string name;
        // Its last opening failed (or, for the printer, it does not hold its port now):
        // an unavailable port is then reported.
        bool openFailed = false;
    };

    CCommunicationDlg(std::vector<Device> devices, QWidget* parent = nullptr);

    // The serial printer when one is configured, then the devices of the driver slots
    // that were opened.
    static std::vector<Device> RuntimeDevices(bool printerConnected);
    // The "Connection" of a device's key; false when the key does not exist.
    static bool ReadConnection(const std::string& deviceName, std::string& connection);

    QListWidget* List() const { return m_list; }
    QRadioButton* PortButton(int index) const { return m_ports[static_cast<std::size_t>(index)]; }
    // Writes the changed connections; true when any changed.
    bool SaveConnections();
    void accept() override;

private:
    struct Line {
        std::string name;
        std::string connection;
        std::string stored;
        bool hasKey = false;
    };

    void AddDevice(const Device& device);
    void PlaceControls();
    void OnSelectLine();
    void OnPort(int index);
    void UpdatePortButtons(int row);
    static int IndexOfConnection(const std::string& connection);
    static std::string ConnectionOfIndex(int index);

    std::vector<Line> m_lines;
    QLabel* m_protocolLabel = nullptr;
    QLabel* m_portLabel = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QListWidget* m_list = nullptr;
    std::array<QRadioButton*, 9> m_ports{};
    std::array<bool, 9> m_available{};
    int m_index = 0;
};
