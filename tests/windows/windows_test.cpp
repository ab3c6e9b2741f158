// What the Windows build does its own way: COM port names and error texts, the port list from
// the registry, the remembered port in the user's registry, and files written with LF and
// named in UTF-8 whatever the system's code page, chosen in the dialogs too.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "platform/core/windows_text.h"
#include "platform/serial/com_port.h"
#include "platform/serial/device_path.h"
#include "platform/serial/port_list.h"
#include "platform/window/form.h"
#include "platform/window/page_control.h"
#include "record/record_file.h"
#include "record/record_session.h"
#include "record/trend_page.h"
#include "sets/parameter_set.h"
#include "sets/port_memory.h"
#include "tests/sets/dialog_script.h"
#include "tests/support/temp_dir.h"

// Last: its macros (RGB, SetPort) would rename the project's own names. The port object's
// SetPort is meant below, not the printer call windows.h names so.
#include <windows.h>
#undef SetPort

namespace {

TEST(WindowsPortNames, ComPortsOpenUnderTheDeviceNamespace) {
    const struct {
        const char* name;
        const char* device;
    } cases[] = {
        {"COM3", "\\\\.\\COM3"},
        {"com12", "\\\\.\\com12"},
        {"\\\\.\\COM7", "\\\\.\\COM7"},
        {"\\\\?\\USB#VID_0403", "\\\\?\\USB#VID_0403"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DevicePath(c.name), c.device) << c.name;
}

TEST(WindowsPortErrors, AreInWindowsOwnWordsWithThePortsName) {
    TComPort port;
    port.SetPort("COM231");
    try {
        port.Open();
        FAIL() << "COM231 opened";
    } catch (const EComPort& error) {
        ASSERT_NE(error.Code(), 0);
        const std::string reason = SystemMessage(DWORD(error.Code()));
        EXPECT_EQ(error.Reason().English(), reason);
        EXPECT_EQ(error.Message(), "Cannot open COM231: " + reason);
        // The error box adds the full stop: the system's own and its line end are gone.
        ASSERT_FALSE(reason.empty());
        EXPECT_NE(reason.back(), '.');
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos);
    }
    EXPECT_FALSE(port.Connected());
    try {
        port.Read(nullptr, 1);
        FAIL() << "a closed port read";
    } catch (const EComPort& error) {
        EXPECT_EQ(error.Message(), "Cannot read from COM231: the port is not open");
    }
}

TEST(WindowsPortErrors, SystemTextsLoseTheirLineEndAndFullStop) {
    EXPECT_EQ(SystemMessage(ERROR_SUCCESS).find('\n'), std::string::npos);
    const std::string denied = SystemMessage(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(denied.empty());
    EXPECT_NE(denied.back(), '.');
    EXPECT_EQ(SystemMessage(0xDEADBEEF).rfind("error ", 0), 0u) << "no text: the number";
}

// The serial port drivers' entries; writing one needs the rights a driver has, which Wine
// grants and a normal Windows user lacks.
TEST(WindowsPortList, ListsThePortsInTheRegistryInNumberOrder) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                        REG_OPTION_VOLATILE, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        GTEST_SKIP() << "no right to write the serial ports' registry key";
    const std::wstring names[] = {L"\\Device\\QuorvaneTest42", L"\\Device\\QuorvaneTest9"};
    const std::wstring ports[] = {L"COM42", L"COM9"};
    for (int i = 0; i < 2; ++i)
        RegSetValueExW(key, names[i].c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(ports[i].c_str()),
                       DWORD((ports[i].size() + 1) * sizeof(wchar_t)));
    const auto listed = PresentSerialPorts();
    for (const auto& name : names) RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);

    const auto com9 = std::find(listed.begin(), listed.end(), "COM9");
    const auto com42 = std::find(listed.begin(), listed.end(), "COM42");
    ASSERT_NE(com9, listed.end());
    ASSERT_NE(com42, listed.end());
    EXPECT_LT(com9, com42) << "COM9 before COM42";
}

std::wstring RegistryPort() {
    wchar_t value[256] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\quorvane\\quorvane", L"port", RRF_RT_REG_SZ,
                     nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return value;
}

TEST(WindowsSettings, TheRememberedPortIsKeptInTheUsersRegistry) {
    remember_port("COM7");
    EXPECT_EQ(RegistryPort(), L"COM7");
    EXPECT_EQ(remembered_port(), "COM7");
    remember_port("\\\\.\\COM12");
    EXPECT_EQ(RegistryPort(), L"\\\\.\\COM12");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\quorvane\\quorvane", L"port");
    EXPECT_EQ(remembered_port(), std::nullopt);
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowsFiles, TheRecordIsWrittenWithLfUnderItsUtf8Name) {
    TempDir dir;
    // "Prüfstand" in UTF-8, as the panel holds every path.
    const std::string folder = dir.path() + "\\Pr\xC3\xBC" "fstand";
    std::filesystem::create_directory(std::filesystem::path(Widen(folder)));
    Message why;
    {
        auto files = RecordFiles::Open(folder + "\\run1.csv", Stamp::Now(), [] {}, why);
        ASSERT_TRUE(files) << why.English();
        files->Close(Stamp::Now());
    }
    const std::filesystem::path wide_folder(Widen(folder));
    for (const char* name : {"run1.csv", "run1.events.csv", "run1.runs.csv"}) {
        const std::string text = Bytes(wide_folder / name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.find('\r'), std::string::npos) << name << " has CR";
        EXPECT_EQ(text.back(), '\n') << name;
    }
}

TEST(WindowsFiles, ARecordInUseIsRefusedToAnotherPanelAndStaysReadable) {
    TempDir dir;
    const std::string path = (dir / "run1.csv").string();
    Message why;
    auto first = RecordFiles::Open(path, Stamp::Now(), [] {}, why);
    ASSERT_TRUE(first) << why.English();
    auto second = RecordFiles::Open(path, Stamp::Now(), [] {}, why);
    EXPECT_FALSE(second);
    EXPECT_EQ(why.English(),
              "cannot record to " + path + ": it is being recorded by another panel");
    // The lock keeps other panels out, not readers.
    EXPECT_EQ(Bytes(path).rfind("time_utc,", 0), 0u);
    first->Close(Stamp::Now());
}

// A stopped record's files are let go as soon as its writer has ended, while the panel goes
// on: Windows lets nobody move or delete a file that a program holds open.
TEST(WindowsFiles, AFinishedRecordCanBeMovedAwayAtOnce) {
    TempDir dir;
    const std::string path = (dir / "run1.csv").string();
    Message why;
    auto files = RecordFiles::Open(path, Stamp::Now(), [] {}, why);
    ASSERT_TRUE(files) << why.English();
    files->Close(Stamp::Now());
    ASSERT_TRUE(files->WaitFinished(std::chrono::steady_clock::now() + std::chrono::seconds(20)));
    std::error_code error;
    std::filesystem::rename(path, dir / "kept.csv", error);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(Bytes(dir / "kept.csv").rfind("time_utc,", 0), 0u);
}

// "Überprüfung-試験" in UTF-8: letters that no ANSI code page holds all of.
std::string FolderOutsideTheCodePage(const TempDir& dir) {
    const std::string folder =
        dir.path() + "\\\xC3\x9C" "berpr\xC3\xBC" "fung-\xE8\xA9\xA6\xE9\xA8\x93";
    std::filesystem::create_directory(std::filesystem::path(Widen(folder)));
    return folder;
}

// Through the Record switch and its own file dialog, as the operator records.
TEST(WindowsPaths, TheRecordChooserRecordsIntoAFolderOutsideTheCodePage) {
    TempDir dir;
    const std::string path = FolderOutsideTheCodePage(dir) + "\\run1.csv";
    GeneratorModel model;
    std::optional<RecordSession> session{std::in_place, model};
    struct Form : TForm {
        using TComponent::DestroyComponents;
    } form;
    AddTrendPage(*form.Make<TPageControl>("PageControl1", &form), *session);
    form.Show();

    // The whole path in the dialog's name box, with Windows' separators, taken with Enter.
    DialogScript script({[&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->clear();
        name->setText(QString::fromUtf8(path.c_str()));
        QTest::keyClick(name, Qt::Key_Return);
    }});
    QTest::mouseClick(form.Widget()->findChild<QToolButton*>("record"), Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    ASSERT_TRUE(session->Recording());
    model.AcceptStatus({100, 300, 30, 0, 200, '1'});
    form.DestroyComponents();
    session.reset();

    const std::filesystem::path wide(Widen(path));
    const std::string rows = Bytes(wide);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2) << rows;
    EXPECT_EQ(rows.rfind("time_utc,", 0), 0u) << rows;
    EXPECT_TRUE(std::filesystem::exists(wide.parent_path() / "run1.events.csv"));
}

TEST(WindowsPaths, ASetIsSavedAndLoadedInAFolderOutsideTheCodePage) {
    TempDir dir;
    const std::string path = FolderOutsideTheCodePage(dir) + "\\SR014.json";
    const ParameterSet set{
        "SR014", "2026-03-14T09:26:53+01:00", {35000, 80, 50, 40, 7, 3, 12, 2000}};
    std::string error;
    ASSERT_TRUE(write_set_file(path, set, error)) << error;
    EXPECT_EQ(Bytes(std::filesystem::path(Widen(path))), set_json(set));
    const SetCheck check = read_set_file(path, layout_ranges());
    ASSERT_TRUE(check.set) << problem_lines(check.problems);
    EXPECT_EQ(check.set->values, set.values);
}

}  // namespace
