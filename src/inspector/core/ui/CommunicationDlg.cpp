/*
 * Lets the user give each device a serial port or none, and keeps the choice in the registry. Each
 * device becomes a line whose connection is read from its registry key; selecting a line sets the
 * radio buttons, and clicking a button changes that line in memory only. OK writes the changed
 * lines back, while Cancel drops them. The port availability is determined once, during
 * construction, and together with the connections of the other lines it decides which port buttons
 * are enabled.
 */
#include "inspector/core/ui/CommunicationDlg.h"

#include <algorithm>

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/screen/SerialPrinter.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"

namespace {

// Shown in the list and also written to the registry, so it stays untranslated; the radio button
// takes its wording from the runtime texts instead.
constexpr char kNone[] = "None";
// Button 0 means no port and buttons 1 to 8 are the COM ports, so the button arrays are indexed 0
// to 8. PlaceControls reserves exactly three rows of three for them.
constexpr int kPortCount = 8;

// Reading and saving both build the path here, so a connection is written back to the key it came
// from.
std::string DeviceKey(const std::string& deviceName)
{
    return std::string("SOFTWARE\\") + kInspectorProgramKey + "\\Interface\\" + deviceName;
}

// Ignores the case of ASCII letters, so a stored "none" or "None" counts alike. The port names get
// no such tolerance in IndexOfConnection.
bool IsNone(const std::string& connection)
{
    std::string upper = connection;
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper == "NONE";
}

// A device as the user knows it: without the "/dev/" every device path begins with.
std::string ShortDeviceName(const QString& device)
{
    const QString prefix = QStringLiteral("/dev/");
    return (device.startsWith(prefix) ? device.mid(prefix.size()) : device).toStdString();
}

// The constructor's lines and the rewrite in OnPort share this format, so a changed line keeps the
// same layout.
QString LineText(const std::string& connection, const std::string& name)
{
    return QString::fromStdString(connection + "\t" + name);
}

}  // namespace

CCommunicationDlg::CCommunicationDlg(std::vector<Device> devices, QWidget* parent)
    : CSizableDialog(parent, true, true)
{
    setWindowTitle(QString::fromStdString(RuntimeText(rtext::CommunicationCaption)));
    m_protocolLabel = new QLabel(QString::fromStdString(RuntimeText(rtext::ProtocolLabel)), this);
    m_list = new QListWidget(this);
    m_portLabel = new QLabel(QString::fromStdString(RuntimeText(rtext::PortLabel)), this);
    auto* group = new QButtonGroup(this);
    for (int index = 0; index <= kPortCount; ++index) {
        std::string text = RuntimeText(rtext::NoPortButton);
        QString device;
        if (index > 0) {
            text = platform::FormatText(RuntimeText(rtext::PortButton), {index});
            device = QString::fromStdString(CSerialPort::DeviceOfConnection(ConnectionOfIndex(index)));
            // The button says which device of this machine its COM name stands for.
            if (!device.isEmpty())
                text = platform::FormatText(RuntimeText(rtext::PortWithDevice), {text, ShortDeviceName(device)});
        }
        auto* button = new QRadioButton(QString::fromStdString(text), this);
        button->setToolTip(device);
        m_ports[static_cast<std::size_t>(index)] = button;
        group->addButton(button, index);
        // Must be filled before the devices are added, because AddDevice consults it for its
        // warning. The entry for no port is true without a check.
        m_available[static_cast<std::size_t>(index)] = index == 0 || IsPortAvailable(index);
        button->setEnabled(m_available[static_cast<std::size_t>(index)]);
    }
    m_ok = new QPushButton(QString::fromStdString(RuntimeText(rtext::OkButton)), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QString::fromStdString(RuntimeText(rtext::CancelButton)), this);
    connect(m_ok, &QPushButton::clicked, this, &CCommunicationDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CCommunicationDlg::reject);
    // idClicked reports clicks only, so the setChecked calls that follow a line selection do not
    // come back through OnPort and alter the line.
    connect(group, &QButtonGroup::idClicked, this, &CCommunicationDlg::OnPort);
    PlaceControls();

    for (const Device& device : devices)
        AddDevice(device);
    // Connected before the first row is made current, so that this selection already runs
    // OnSelectLine and checks the matching button.
    connect(m_list, &QListWidget::currentRowChanged, this, &CCommunicationDlg::OnSelectLine);
    if (!m_lines.empty())
        m_list->setCurrentRow(0);
    else
        m_ports[0]->setChecked(true);
}

// The list above, the label and three rows of three port buttons below it, OK and Cancel
// at the lower right; sized by the controls' own texts, so no language cuts one off.
void CCommunicationDlg::PlaceControls()
{
    constexpr int kMargin = 10;
    constexpr int kGap = 6;
    constexpr int kListHeight = 110;
    constexpr int kLeastListWidth = 280;
    QSize radio;
    for (const QRadioButton* button : m_ports)
        radio = radio.expandedTo(button->sizeHint());
    const QSize push = m_ok->sizeHint().expandedTo(m_cancel->sizeHint()).expandedTo(QSize(80, 0));
    const int portsWidth = 3 * radio.width() + 2 * kGap;
    // With radio buttons 100 wide and push buttons 80 wide, the ports take 312 and the whole width
    // is 312 + 12 + 80 = 404, above the least list width.
    const int width = std::max(kLeastListWidth, portsWidth + 2 * kGap + push.width());
    int y = kMargin;
    m_protocolLabel->setGeometry(kMargin, y, width, m_protocolLabel->sizeHint().height());
    y += m_protocolLabel->sizeHint().height() + 2;
    m_list->setGeometry(kMargin, y, width, kListHeight);
    y += kListHeight + kGap;
    m_portLabel->setGeometry(kMargin, y, m_portLabel->sizeHint().width(), m_portLabel->sizeHint().height());
    y += m_portLabel->sizeHint().height() + 2;
    const int portsTop = y;
    // Index 5 lands in column 2 of row 1, counted from zero.
    for (int index = 0; index <= kPortCount; ++index)
        m_ports[static_cast<std::size_t>(index)]->setGeometry(kMargin + (index % 3) * (radio.width() + kGap),
                                                              portsTop + (index / 3) * radio.height(),
                                                              radio.width(), radio.height());
    const int portsBottom = portsTop + 3 * radio.height();
    const int buttonsLeft = kMargin + width - push.width();
    m_cancel->setGeometry(buttonsLeft, portsBottom - push.height(), push.width(), push.height());
    m_ok->setGeometry(buttonsLeft, portsBottom - 2 * push.height() - kGap, push.width(), push.height());
    resize(width + 2 * kMargin, portsBottom + kMargin);

    AddAnchor(m_list, StretchRight | StretchDown);
    AddAnchor(m_portLabel, MoveDown);
    for (QRadioButton* button : m_ports)
        AddAnchor(button, MoveDown);
    AddAnchor(m_ok, MoveRight | MoveDown);
    AddAnchor(m_cancel, MoveRight | MoveDown);
}

// A device without a registry key is still listed, as "None", but hasKey stays false and
// SaveConnections passes it over.
void CCommunicationDlg::AddDevice(const Device& device)
{
    Line line{device.name, kNone, std::string(), false};
    line.hasKey = ReadConnection(device.name, line.connection);
    if (!line.hasKey)
        line.connection = kNone;
    line.stored = line.connection;
    const int port = IndexOfConnection(line.connection);
    // IndexOfConnection gives -1 for a text that names none of the ports; testing port < 1 first
    // keeps that value from indexing m_available. The warning needs a failed opening too, so a
    // port the runtime itself holds open is not reported.
    if (line.hasKey && device.openFailed && !IsNone(line.connection) &&
        (port < 1 || !m_available[static_cast<std::size_t>(port)]))
        platform::ShowMessage(platform::FormatText(RuntimeText(rtext::PortNotAvailable), {line.connection}),
                              platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    m_lines.push_back(line);
    m_list->addItem(LineText(line.connection, line.name));
}

std::vector<CCommunicationDlg::Device> CCommunicationDlg::RuntimeDevices(bool printerConnected)
{
    std::vector<Device> devices;
    // The printer holds its port only while it prints; otherwise its port is checked.
    if (printerConnected)
        devices.push_back({kSerialPrinterName, true});
    if (g_driverManager == nullptr)
        return devices;
    for (int slot = 0; slot < kProtocolSlotCount; ++slot) {
        const CProtocolSlot& entry = g_driverManager->GetSlot(slot);
        // Slots that were never opened are left out; an openResult of 0 counts as a failed
        // opening.
        if (entry.opened != 0)
            devices.push_back({kProtocolSlotNames[slot], entry.openResult == 0});
    }
    return devices;
}

bool CCommunicationDlg::ReadConnection(const std::string& deviceName, std::string& connection)
{
    // ExistingOnly keeps a mere look at the settings from creating keys.
    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    if (!key.Open(DeviceKey(deviceName)))
        return false;
    key.ReadString("Connection", connection, std::string());
    key.Close();
    return true;
}

// Returns 0 for no port, 1 to 8 for an exact match such as "COM3:", and -1 for anything else,
// including "COM3" without its colon. Callers must check for -1 before using the result as an
// index.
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
    // The current row is -1 when nothing is selected.
    if (row < 0 || row >= static_cast<int>(m_lines.size()))
        return;
    const int index = IndexOfConnection(m_lines[static_cast<std::size_t>(row)].connection);
    // Another text leaves the index as it was.
    if (index >= 0)
        m_index = index;
    UpdatePortButtons(row);
    m_ports[static_cast<std::size_t>(m_index)]->setChecked(true);
}

// A port that opened at the start can be chosen unless another line holds it: the shown
// line's own port stays enabled, so that it is never checked and greyed at once.
void CCommunicationDlg::UpdatePortButtons(int row)
{
    for (int index = 1; index <= kPortCount; ++index) {
        bool takenByOther = false;
        for (std::size_t other = 0; other < m_lines.size(); ++other)
            if (static_cast<int>(other) != row && IndexOfConnection(m_lines[other].connection) == index)
                takenByOther = true;
        m_ports[static_cast<std::size_t>(index)]->setEnabled(m_available[static_cast<std::size_t>(index)] &&
                                                             !takenByOther);
    }
}

// Changes the line and its list text only; line.stored keeps the registry's value, so
// SaveConnections can tell what differs.
void CCommunicationDlg::OnPort(int index)
{
    const int row = m_list->currentRow();
    if (m_lines.empty() || row < 0)
        return;
    Line& line = m_lines[static_cast<std::size_t>(row)];
    m_index = index;
    line.connection = ConnectionOfIndex(index);
    m_list->item(row)->setText(LineText(line.connection, line.name));
    // The port given up can be taken again; the one chosen is taken from the other lines.
    UpdatePortButtons(row);
    m_ports[static_cast<std::size_t>(index)]->setChecked(true);
}

// Returns true when at least one connection was stored. A line switched to another port and back
// equals its stored value and is not written.
bool CCommunicationDlg::SaveConnections()
{
    bool changed = false;
    for (Line& line : m_lines) {
        if (!line.hasKey || line.connection == line.stored)
            continue;
        CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
        if (!key.Open(DeviceKey(line.name)))
            continue;
        // A connection that could not be stored is said so, and is no change to restart for.
        const bool written = key.WriteString("Connection", line.connection);
        // Close stands first in the condition so that it runs even after a failed write.
        if (!key.Close() || !written) {
            platform::ShowMessage(platform::FormatText(RuntimeText(rtext::ConnectionNotStored), {line.name}),
                                  platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
            continue;
        }
        // Updated only after a successful write, so a failed line still counts as changed.
        line.stored = line.connection;
        changed = true;
    }
    return changed;
}

// The restart notice appears only if something was stored, and the dialog closes even when a
// connection could not be written.
void CCommunicationDlg::accept()
{
    if (!m_lines.empty() && SaveConnections())
        platform::ShowMessage(RuntimeText(rtext::RestartNotice),
                              platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
    QDialog::accept();
}
