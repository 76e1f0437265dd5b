#pragma once

#include <array>
#include <string>
#include <vector>

#include <QDialog>

class QListWidget;
class QRadioButton;

// Assigns a serial port, or none, to each serial device the runtime uses: the
// "Connection" value of the device's machine settings key, read by its port when it opens
// next (a restart). A device without a key shows "None" and is never written.
class CCommunicationDlg : public QDialog {
    Q_OBJECT

public:
    struct Device {
        std::string name;
        // Its last opening failed: an unavailable port is then reported.
        bool openFailed = false;
    };

    CCommunicationDlg(std::vector<Device> devices, QWidget* parent = nullptr);

    // The devices of the driver slots that were opened.
    static std::vector<Device> RuntimeDevices();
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

    void ShowLine(int row);
    void OnSelectLine();
    void OnPort(int index);
    static int IndexOfConnection(const std::string& connection);
    static std::string ConnectionOfIndex(int index);

    std::vector<Line> m_lines;
    QListWidget* m_list = nullptr;
    std::array<QRadioButton*, 9> m_ports{};
    std::array<bool, 9> m_available{};
    int m_index = 0;
};
