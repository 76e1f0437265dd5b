#include "inspector/core/ui/CommunicationDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/SerialPort.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"

namespace {

constexpr char kNone[] = "None";
constexpr int kPortCount = 8;

std::string DeviceKey(const std::string& deviceName)
{
    return std::string("SOFTWARE\\") + kInspectorProgramKey + "\\Interface\\" + deviceName;
}

bool IsNone(const std::string& connection)
{
    std::string upper = connection;
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper == "NONE";
}

QString LineText(const std::string& connection, const std::string& name)
{
    return QString::fromStdString(connection + "\t" + name);
}

}  // namespace

CCommunicationDlg::CCommunicationDlg(std::vector<Device> devices, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromStdString(RuntimeText(rtext::CommunicationCaption)));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(RuntimeText(rtext::ProtocolLabel)), this));
    m_list = new QListWidget(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(new QLabel(QString::fromStdString(RuntimeText(rtext::PortLabel)), this));
    auto* grid = new QGridLayout;
    auto* group = new QButtonGroup(this);
    for (int index = 0; index <= kPortCount; ++index) {
        const std::string text = index == 0 ? RuntimeText(rtext::NoPortButton)
                                            : platform::FormatText(RuntimeText(rtext::PortButton), {index});
        auto* button = new QRadioButton(QString::fromStdString(text), this);
        m_ports[static_cast<std::size_t>(index)] = button;
        group->addButton(button, index);
        // Three rows of three, None first.
        grid->addWidget(button, index / 3, index % 3);
        m_available[static_cast<std::size_t>(index)] = index == 0 || IsPortAvailable(index);
        button->setEnabled(m_available[static_cast<std::size_t>(index)]);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCommunicationDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCommunicationDlg::reject);
    connect(group, &QButtonGroup::idClicked, this, &CCommunicationDlg::OnPort);

    for (const Device& device : devices) {
        Line line{device.name, kNone, std::string(), false};
        line.hasKey = ReadConnection(device.name, line.connection);
        if (!line.hasKey)
            line.connection = kNone;
        line.stored = line.connection;
        const int port = IndexOfConnection(line.connection);
        if (line.hasKey && device.openFailed && !IsNone(line.connection) &&
            (port < 1 || !m_available[static_cast<std::size_t>(port)]))
            platform::ShowMessage(platform::FormatText(RuntimeText(rtext::PortNotAvailable), {line.connection}),
                                  platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        m_lines.push_back(line);
        m_list->addItem(LineText(line.connection, line.name));
    }
    connect(m_list, &QListWidget::currentRowChanged, this, &CCommunicationDlg::OnSelectLine);
    if (!m_lines.empty())
        m_list->setCurrentRow(0);
    else
        m_ports[0]->setChecked(true);
}

std::vector<CCommunicationDlg::Device> CCommunicationDlg::RuntimeDevices()
{
    std::vector<Device> devices;
    if (g_driverManager == nullptr)
        return devices;
    for (int slot = 0; slot < kProtocolSlotCount; ++slot) {
        const CProtocolSlot& entry = g_driverManager->GetSlot(slot);
        if (entry.opened != 0)
            devices.push_back({kProtocolSlotNames[slot], entry.openResult == 0});
    }
    return devices;
}

bool CCommunicationDlg::ReadConnection(const std::string& deviceName, std::string& connection)
{
    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    if (!key.Open(DeviceKey(deviceName)))
        return false;
    key.ReadString("Connection", connection, std::string());
    key.Close();
    return true;
}

int CCommunicationDlg::IndexOfConnection(const std::string& connection)
{
    if (IsNone(connection))
        return 0;
    for (int index = 1; index <= kPortCount; ++index)
        if (connection == ConnectionOfIndex(index))
            return index;
    return -1;
}

std::string CCommunicationDlg::ConnectionOfIndex(int index)
{
    return index == 0 ? std::string(kNone) : "COM" + std::to_string(index) + ":";
}

void CCommunicationDlg::OnSelectLine()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_lines.size()))
        return;
    const int index = IndexOfConnection(m_lines[static_cast<std::size_t>(row)].connection);
    // Another text leaves the index as it was.
    if (index >= 0)
        m_index = index;
    m_ports[static_cast<std::size_t>(m_index)]->setChecked(true);
}

void CCommunicationDlg::OnPort(int index)
{
    const int row = m_list->currentRow();
    if (m_lines.empty() || row < 0)
        return;
    Line& line = m_lines[static_cast<std::size_t>(row)];
    const int previous = IndexOfConnection(line.connection);
    // The port the line gives up can be taken by another line again.
    if (previous >= 1 && m_available[static_cast<std::size_t>(previous)])
        m_ports[static_cast<std::size_t>(previous)]->setEnabled(true);
    m_index = index;
    line.connection = ConnectionOfIndex(index);
    m_list->item(row)->setText(LineText(line.connection, line.name));
    if (index >= 1)
        m_ports[static_cast<std::size_t>(index)]->setEnabled(false);
    m_ports[static_cast<std::size_t>(index)]->setChecked(true);
}

bool CCommunicationDlg::SaveConnections()
{
    bool changed = false;
    for (Line& line : m_lines) {
        if (!line.hasKey || line.connection == line.stored)
            continue;
        CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
        if (!key.Open(DeviceKey(line.name)))
            continue;
        key.WriteString("Connection", line.connection);
        key.Close();
        line.stored = line.connection;
        changed = true;
    }
    return changed;
}

void CCommunicationDlg::accept()
{
    if (!m_lines.empty() && SaveConnections())
        platform::ShowMessage(RuntimeText(rtext::RestartNotice),
                              platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
    QDialog::accept();
}
