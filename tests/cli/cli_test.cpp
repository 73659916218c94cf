#include <gtest/gtest.h>

#include "blocks/download.h"
#include "sim/unit.h"
#include "support/child_process.h"
#include "support/harness.h"
#include "surveys/library_engines.h"
#include "library/sql.h"
#include "library/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace tarvelon::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The separator the command line prints paths with.
const std::string kSeparator(1, char(fs::path::preferred_separator));

#ifdef _WIN32
// The Unix name of a Windows path, as Wine maps it; empty when not under Wine.
std::string unixPath(const std::string& path)
{
    using Convert = char*(CDECL*)(const wchar_t*);
    const auto convert =
        reinterpret_cast<Convert>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    char* unix = convert ? convert(widen(path).c_str()) : nullptr;
    const std::string converted = unix ? unix : "";
    if (unix)
        HeapFree(GetProcessHeap(), 0, unix);
    return converted;
}

// A Unix path seen from Windows, through Wine's drive Z:.
std::string onDriveZ(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return "Z:" + path;
}

// The Linux build's tarvelon-unit-sim, started by this Windows program under Wine. Wine gives
// it none of this program's pipes and no handle to it, so it serves its terminal as a COM
// port of the prefix (a link in the prefix's dosdevices, which Wine resolves at each open)
// and stops once a file of this test is removed.
struct Simulator {
    explicit Simulator(const std::string& logFile,
                       std::vector<std::string> args = {"--demo", "--wake-delay-ms", "0", "--reply-delay-ms", "0"})
    {
        static int used = 0;
        // COM11 to COM15, one per simulator at once, none a port the Windows tests expect absent.
        const std::string com = std::to_string(11 + used++ % 5);
        path = "COM" + com;
        // Not "comN.alive": Windows takes a device name with any extension for the device.
        alive = utf8Path(fsPath(logFile).parent_path() / ("simulator-" + com + ".alive"));
        writeFile(alive, "");
        const std::string watched = unixPath(alive);
        EXPECT_FALSE(watched.empty()) << "not under Wine";
        const std::string drive = unixPath("C:\\"); // .../dosdevices/c:/
        const std::string dosDevices = drive.substr(0, drive.find_last_of('/', drive.size() - 2));
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--image")
                args[i + 1] = unixPath(args[i + 1]);
        args.insert(args.end(),
                    {"--log", unixPath(logFile), "--link", dosDevices + "/com" + com, "--while-exists", watched});
        process = std::make_unique<ChildProcess>(onDriveZ(TARVELON_LINUX_UNIT_SIM), args);
        // Ready once the port opens (Windows sees every "COMn" as a device, so the link itself
        // cannot be looked at).
        bool ready = false;
        for (int i = 0; i < 200 && !ready; ++i) {
            const HANDLE port = CreateFileW(widen("\\\\.\\" + path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr);
            ready = port != INVALID_HANDLE_VALUE;
            if (ready)
                CloseHandle(port);
            else
                std::this_thread::sleep_for(50ms);
        }
        EXPECT_TRUE(ready) << "the simulator's " << path << " did not open";
    }
    ~Simulator()
    {
        std::error_code ec;
        fs::remove(fsPath(alive), ec);
    }
    std::unique_ptr<ChildProcess> process;
    std::string path, alive;
};
#else
// tarvelon-unit-sim serving a unit on a pseudo-terminal, logging every line it receives.
struct Simulator {
    explicit Simulator(const std::string& logFile,
                       std::vector<std::string> args = {"--demo", "--wake-delay-ms", "0", "--reply-delay-ms", "0"})
        : process(TARVELON_UNIT_SIM, [&] {
              args.insert(args.end(), {"--log", logFile});
              return args;
          }())
    {
        const std::string first = process.readLines(1, 5s);
        path = first.substr(0, first.find('\n'));
    }
    ChildProcess process;
    std::string path;
};
#endif

// The tarvelon program under test (under Wine by its drive Z: name, whatever the current drive).
std::string cliProgram()
{
#ifdef _WIN32
    return onDriveZ(TARVELON_CLI);
#else
    return TARVELON_CLI;
#endif
}

// The files of a folder by name, with their bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readFile(entry.path().string());
    return files;
}

// What the window's "Ok" writes for a block of the demo unit, by the core on the virtual line.
std::map<std::string, std::string> windowFiles(int block)
{
    Harness h;
    h.unit.fillDemo();
    h.state.downloadFolder = h.dir.file("");
    h.form.setText("numblocco", std::to_string(block));
    EXPECT_TRUE(downloadBlock(h.ctx).complete);
    std::map<std::string, std::string> files = filesIn(h.dir.path());
    files.erase("datiram.dat");
    return files;
}

class Cli : public testing::Test {
protected:
    // The command line with this test's home, so no user's library or settings are touched.
    ChildProcess start(const std::vector<std::string>& args, std::vector<std::string> environment = {})
    {
        environment.insert(environment.end(), {"HOME=" + home.file(""), "XDG_DATA_HOME=" + home.file("share"),
                                               "XDG_CONFIG_HOME=" + home.file("config")});
        return ChildProcess(cliProgram(), args, environment);
    }
    int run(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr,
            const std::vector<std::string>& environment = {})
    {
        ChildProcess p = start(args, environment);
        const int status = p.wait(60s);
        if (out)
            *out = p.out;
        if (err)
            *err = p.err;
        return status;
    }
    std::string logged() const { return readFile(log); }

    TempDir home, folder;
    std::string log = home.file("line.log");
};

TEST_F(Cli, DownloadsABlockIntoTheWindowsFilesAndTheLibrary)
{
    Simulator sim(log);
    const std::string library = home.file("lib.sqlite");
    std::string out, err;
    ASSERT_EQ(run({"download", "--port", sim.path, "--folder", folder.file(""), "--block", "5", "--library", library},
                  &out, &err),
              0)
        << err;
    std::map<std::string, std::string> written = filesIn(folder.path());
    written.erase("datiram.dat");
    const std::map<std::string, std::string> expected = windowFiles(5);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(written, expected);
    for (const auto& [name, bytes] : expected)
        EXPECT_NE(out.find(folder.file(name) + "\n"), std::string::npos) << out;

    surveys::SurveyStore store;
    ASSERT_TRUE(store.open(library));
    ASSERT_EQ(store.list().size(), 1u);
    EXPECT_EQ(run({"surveys", "--library", library, "--csv"}, &out), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
}

TEST_F(Cli, PrintsPathsBeyondTheCodePageAsOnDiskInUtf8)
{
    Simulator sim(log);
    for (const char* name : {"данные", "Łódź dane"}) {
        const std::string into = folder.file(name);
        fs::create_directories(fsPath(into));
        std::string out, err;
        ASSERT_EQ(run({"download", "--port", sim.path, "--folder", into, "--block", "2", "--no-library"}, &out, &err), 0)
            << err;
        std::string listed;
        for (const auto& [file, bytes] : filesIn(fsPath(into)))
            if (file != "datiram.dat")
                listed += into + kSeparator + file + "\n";
        EXPECT_EQ(out, listed);
        // A folder it cannot write into is named as it was given.
        const std::string missing = into + kSeparator + "nuova";
        EXPECT_EQ(run({"download", "--port", sim.path, "--folder", missing, "--all", "--no-library"}, &out, &err), 1);
        EXPECT_EQ(err, "tarvelon: Attention: cannot write into the download folder " + missing + "\n");
    }
}

TEST_F(Cli, SlashQuestionMarkIsHelp)
{
    std::string help, slash;
    ASSERT_EQ(run({"--help"}, &help), 0);
    ASSERT_EQ(run({"/?"}, &slash), 0);
    EXPECT_EQ(slash, help);
    EXPECT_NE(help.find("UTF-8"), std::string::npos);
    ASSERT_EQ(run({"download", "--help"}, &help), 0);
    ASSERT_EQ(run({"download", "/?"}, &slash), 0);
    EXPECT_EQ(slash, help);
}

TEST_F(Cli, HelpSpeaksOfTheStopsAndPortsOfItsSystem)
{
    std::string help, download;
    ASSERT_EQ(run({"--help"}, &help), 0);
    ASSERT_EQ(run({"download", "--help"}, &download), 0);
    struct Word {
        const std::string& text;
        const char* word;
        bool present;
    };
#ifdef _WIN32
    const Word words[] = {{help, "Ctrl+Break", true}, {help, "console window is closed", true}, {help, "SIGTERM", false},
                          {help, "SIGHUP", false},    {download, "COM3", true},                {download, "/dev/", false}};
#else
    const Word words[] = {{help, "SIGTERM", true},       {help, "SIGHUP", true},   {help, "Ctrl+Break", false},
                          {download, "/dev/ttyUSB0", true}, {download, "COM3", false}};
#endif
    for (const Word& w : words)
        EXPECT_EQ(w.text.find(w.word) != std::string::npos, w.present) << w.word;
}

// The language comes from --language before the command, else from the environment as other
// command-line programs read it; what a script reads (CSV, files, exit status) never changes.
TEST_F(Cli, SpeaksItalianWhenAskedAndKeepsWhatScriptsRead)
{
    const std::vector<std::string> italian{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=it_IT.UTF-8"};
    const std::vector<std::string> english{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=C.UTF-8"};
    const struct {
        std::vector<std::string> args;
        const std::vector<std::string>& environment;
        const char* said;
    } helps[] = {
        {{"--help"}, italian, "Uso: tarvelon COMANDO [opzioni]"},
        {{"--language", "it", "--help"}, english, "Uso: tarvelon COMANDO [opzioni]"},
        {{"--language", "en", "--help"}, italian, "Usage: tarvelon COMMAND [options]"},
        {{"--help"}, english, "Usage: tarvelon COMMAND [options]"},
        {{"--language", "it", "download", "--help"}, english, "La cartella di scarico (deve esistere)."},
    };
    for (const auto& h : helps) {
        std::string out;
        EXPECT_EQ(run(h.args, &out, nullptr, h.environment), 0) << h.said;
        EXPECT_NE(out.find(h.said), std::string::npos) << out;
    }
    std::string err;
    EXPECT_EQ(run({"--language", "fr", "--help"}, nullptr, &err, english), 2);
    EXPECT_NE(err.find("unknown language \"fr\""), std::string::npos) << err;
    EXPECT_EQ(run({"nonsense"}, nullptr, &err, italian), 2);
    EXPECT_NE(err.find("comando sconosciuto \"nonsense\""), std::string::npos) << err;

    Simulator sim(log);
    std::string csvEnglish, csvItalian, table;
    ASSERT_EQ(run({"blocks", "--port", sim.path, "--csv"}, &csvEnglish, &err, english), 0) << err;
    ASSERT_EQ(run({"blocks", "--port", sim.path, "--csv"}, &csvItalian, &err, italian), 0) << err;
    EXPECT_EQ(csvItalian, csvEnglish);
    ASSERT_EQ(run({"blocks", "--port", sim.path}, &table, &err, italian), 0) << err;
    EXPECT_NE(table.find("Cliente"), std::string::npos) << table;
    ASSERT_EQ(run({"download", "--port", sim.path, "--folder", folder.file(""), "--block", "5", "--no-library"}, nullptr,
                  &err, italian),
              0)
        << err;
    std::map<std::string, std::string> written = filesIn(folder.path());
    written.erase("datiram.dat");
    EXPECT_EQ(written, windowFiles(5));
}

// Under Wine a demo block takes about 3 s to download from an unpaced unit: all 30 took over a
// minute, longer than the rest of the suite; DownloadAllSkipsErasedBlocks downloads --all there.
TEST_F(Cli, DownloadsEveryMeasuredBlock)
{
#ifdef _WIN32
    GTEST_SKIP() << "30 blocks take over a minute under Wine";
#endif
    Simulator sim(log);
    std::string out, err;
    ASSERT_EQ(run({"download", "--port", sim.path, "--folder", folder.file(""), "--all", "--no-library"}, &out, &err), 0)
        << err;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 60) << out;
    EXPECT_EQ(filesIn(folder.path()).size(), 61u); // the work file beside them
    EXPECT_EQ(err, "");
}

TEST_F(Cli, ListsTheDemoUnitsBlocks)
{
    Simulator sim(log);
    sim::Unit demo;
    demo.fillDemo();
    std::string out, err;
    ASSERT_EQ(run({"blocks", "--port", sim.path, "--csv"}, &out, &err), 0) << err;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "block,client,site,tube,depth_m,step_m,readout,date,time,state");
    for (int n = 1; n <= 30; ++n) {
        ASSERT_TRUE(std::getline(lines, line)) << n;
        const std::string header = demo.headerText(n);
        const auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
        const std::string start = (n < 10 ? "0" : "") + std::to_string(n) + "," + trimmed(header.substr(0, 8)) + "," +
                                  trimmed(header.substr(8, 8)) + "," + trimmed(header.substr(16, 4)) + ",";
        EXPECT_EQ(line.rfind(start, 0), 0u) << line << " / " << start;
        EXPECT_TRUE(line.ends_with(",measured")) << line;
    }
    ASSERT_EQ(run({"blocks", "--port", sim.path}, &out), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 31);
}

TEST_F(Cli, SetsAndReadsTheUnitsClock)
{
    Simulator sim(log);
    std::string out, err;
    ASSERT_EQ(run({"clock", "--port", sim.path, "--set", "241231175930"}, &out, &err), 0) << err;
    EXPECT_EQ(out, "31/12/24 17:59:30\n");
    EXPECT_NE(logged().find("G241231175930"), std::string::npos) << logged();
    ASSERT_EQ(run({"clock", "--port", sim.path}, &out, &err), 0) << err;
    EXPECT_TRUE(out.starts_with("31/12/24 17:59:3")) << out;
}

TEST_F(Cli, SilentUnitFailsWithTheWindowsMessage)
{
    Simulator sim(log, {"--silent"});
    std::string err;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(run({"download", "--port", sim.path, "--folder", folder.file(""), "--block", "1", "--no-library"},
                  nullptr, &err),
              1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 3s);
    EXPECT_NE(err.find("Attention: TARVELON not connected"), std::string::npos) << err;
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

#ifdef _WIN32
BOOL WINAPI letCtrlCPass(DWORD event)
{
    return event == CTRL_C_EVENT;
}
#endif

TEST_F(Cli, CtrlCStopsAtTheNextRowKeepingFinishedBlocks)
{
    Simulator sim(log, {"--demo", "--paced"});
#ifdef _WIN32
    // Ctrl+C pressed on a console the program shares with this test, which lets it pass. Under
    // Wine the console a program started without a terminal gets takes no event, and Ctrl+Break
    // is never delivered: GenerateConsoleCtrlEvent fails for it.
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    SetConsoleCtrlHandler(letCtrlCPass, TRUE);
#endif
    ChildProcess download =
        start({"download", "--port", sim.path, "--folder", folder.file(""), "--block", "1,2,3", "--no-library"});
    for (int i = 0; i < 100 && logged().empty(); ++i)
        std::this_thread::sleep_for(100ms);
#ifndef _WIN32
    // A second program is refused the port while the first holds it (Wine lets a second
    // program open a COM port that Windows would refuse it, and both then lose the line).
    std::string err;
    EXPECT_EQ(run({"clock", "--port", sim.path}, nullptr, &err), 1);
    EXPECT_NE(err.find("in use by another program"), std::string::npos) << err;
#endif

    download.readLines(2, 30s);
    ASSERT_EQ(std::count(download.out.begin(), download.out.end(), '\n'), 2) << download.err;
    std::this_thread::sleep_for(300ms);
#ifdef _WIN32
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();
#else
    download.signal(SIGINT);
#endif
    EXPECT_EQ(download.wait(5s), 130) << download.err;
    EXPECT_NE(download.err.find("Stopped: block 1 downloaded, blocks 2 and 3 not downloaded"), std::string::npos)
        << download.err;
    std::map<std::string, std::string> written = filesIn(folder.path());
    written.erase("datiram.dat");
    EXPECT_EQ(written, windowFiles(1)); // no part file, block 1 whole
}

struct BadUse {
    std::vector<std::string> args; // "@port", "@folder" and "@file" stand for the test's
    int status;
    std::string said;
};

class CliBadUse : public Cli, public testing::WithParamInterface<BadUse> {};

TEST_P(CliBadUse, IsRefusedWithNothingSentOrWritten)
{
    Simulator sim(log);
    const std::string file = home.file("plain.txt");
    writeFile(file, "x");
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args)
        a = a == "@port" ? sim.path : a == "@folder" ? folder.file("") : a == "@file" ? file : a;
    std::string out, err;
    EXPECT_EQ(run(args, &out, &err), GetParam().status) << err;
    EXPECT_NE(err.find(GetParam().said), std::string::npos) << err;
    EXPECT_EQ(out, "");
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(logged(), "");
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

// A case's name in ctest: its number and the words of its arguments ("5_download_port_port_block_31").
std::string badUseName(const testing::TestParamInfo<BadUse>& info)
{
    std::string name = std::to_string(info.index);
    for (const std::string& arg : info.param.args) {
        bool gap = true;
        for (const char c : arg) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                gap = true;
                continue;
            }
            if (gap)
                name += '_';
            name += c;
            gap = false;
        }
    }
    return info.param.args.empty() ? name + "_nothing" : name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadUse,
    testing::Values(
        BadUse{{}, 2, "no command given"}, BadUse{{"bogus"}, 2, "unknown command \"bogus\""},
        BadUse{{"--bogus"}, 2, "Unknown option 'bogus'"},
        BadUse{{"download", "--port", "@port", "--folder", "@folder", "--block", "5", "--bogus"}, 2, "Unknown option"},
        BadUse{{"download", "--port", "@port", "--folder", "@folder"}, 2, "give the blocks"},
        BadUse{{"download", "--port", "@port", "--folder", "@folder", "--block", "31"}, 2, "Incorrect block number"},
        BadUse{{"download", "--port", "@port", "--folder", "@folder", "--block", "4,0"}, 2, "Incorrect block number"},
        BadUse{{"download", "--port", "@port", "--folder", "@folder", "--block", "5", "--all"}, 2, "give the blocks"},
        // What Windows makes of --folder "C:\dati\Campagna 2025\" --block 1: the options are in the value.
        BadUse{{"download", "--port", "@port", "--folder", "C:\\dati\\Campagna 2025\" --block 1"}, 2,
               "--folder ends in \\\" (\"C:\\dati\\Campagna 2025\\\"), which Windows reads as a quote mark, so it "
               "took in what followed it (--block 1): leave out the last backslash (--folder \"C:\\dati\\Campagna "
               "2025\")"},
        BadUse{{"download", "--port", "@port", "--block", "5"}, 2, "--folder is needed"},
        BadUse{{"download", "--port", "@port", "--folder", "@folder", "--all", "--library", "@file", "--no-library"},
               2, "cannot be used together"},
        BadUse{{"blocks"}, 2, "--port is needed"}, BadUse{{"ports", "extra"}, 2, "unexpected argument"},
        BadUse{{"clock", "--port", "@port", "--set", "240230120000"}, 2, "--set needs"},
        BadUse{{"clock", "--port", "@port", "--set", "tomorrow"}, 2, "--set needs"},
        BadUse{{"download", "--port", "@port", "--folder", "@file", "--all"}, 1,
               "cannot write into the download folder"},
        BadUse{{"blocks", "--port", "@file"}, 1, "regular file, not a serial port"},
        BadUse{{"displacement", "--client", "C", "--site", "S"}, 2, "--tube is needed"},
        BadUse{{"displacement", "--client", "C", "--site", "S", "--tube", "T", "--constant", "-5"}, 2,
               "positive number"},
        BadUse{{"history", "--client", "C", "--site", "S"}, 2, "--tube is needed"},
        BadUse{{"delete", "--client", "C", "--site", "S", "--tube", "T"}, 2, "--readout is needed"},
        BadUse{{"sync", "--to", "@file"}, 2, "--from is needed"},
        BadUse{{"sync", "--from", "/no/such/laptop.sqlite", "--to", "@file"}, 1, "no survey library at"}),
    badUseName);

// A tube of two readouts, 0.5 m steps, the second 349 reading units further at 1.5 m only.
surveys::Survey tubeReadout(std::string readout, std::string date, std::int64_t at15)
{
    surveys::Survey s;
    s.client = "ACME";
    s.site = "Hill";
    s.tube = "T1";
    s.depth = 2.0;
    s.step = 0.5;
    s.readout = std::move(readout);
    s.date = std::move(date);
    s.time = "10:00:00";
    s.downloadedAt = "2024-01-01T00:00:00Z";
    for (int tenths : {5, 10, 15, 20})
        s.rows.push_back({tenths, {100, -20}});
    s.rows[2].readings[0] = 100 + at15;
    return s;
}

// A depth shift of centimetres, the top surveyed for a tube fixed at its top, a readout read short,
// the rate settings: what the command line takes, and what the summary then says.
TEST_F(Cli, CorrectionsOfAnySizeFixedEndsAndRatesFromTheCommandLine)
{
    const std::string library = home.file("lib.sqlite");
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        ASSERT_EQ(store.add(tubeReadout("01", "01/03/24", 0)).status, surveys::AddStatus::Added);
        ASSERT_EQ(store.add(tubeReadout("02", "11/03/24", 349)).status, surveys::AddStatus::Added);
        surveys::Survey shortOne = tubeReadout("03", "21/03/24", 349);
        shortOne.rows.pop_back(); // the casing blocked above the toe
        ASSERT_EQ(store.add(shortOne).status, surveys::AddStatus::Added);
    }
    const std::vector<std::string> tube{"--library", library, "--client", "ACME", "--site", "Hill", "--tube", "T1"};
    const auto cmd = [&tube](std::vector<std::string> args) {
        args.insert(args.begin() + 1, tube.begin(), tube.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        int status;
        std::string said; // in standard output, or standard error when it failed
    } cases[] = {
        {cmd({"tube", "--constant", "25000", "--base", "1", "--rate-unit", "month", "--min-interval", "2",
              "--precision", "0.2"}),
         0, "rate-unit: month\n"},
        {cmd({"tube", "--fixed-end", "sideways"}), 1, "--fixed-end takes toe, common or top"},
        {cmd({"tube", "--rate-unit", "week"}), 1, "--rate-unit takes day, month or year"},
        // Readout 03 lacks the toe: summed from 1.5 m, said once.
        {cmd({"displacement", "--summary"}), 0, "rate_mm_per_month"},
        {cmd({"correct", "--readout", "02", "--depth-shift", "0.06"}), 0, "depth shift +0.06 m"},
        {cmd({"correct", "--readout", "02", "--depth-shift", "1.5"}), 2, "--depth-shift takes metres within 1 m"},
        {cmd({"correct", "--readout", "02", "--rotation", "3"}), 2, "faulty"},
        {cmd({"correct", "--readout", "02", "--propose"}), 0, "proposed: "},
        {cmd({"correct", "--readout", "02", "--accept", "--insist", " "}), 2, "--insist goes with --accept"},
        {cmd({"correct", "--readout", "02", "--clear"}), 0, ""},
        {cmd({"tube", "--fixed-end", "top"}), 0, "fixed-end: top\n"},
        {cmd({"displacement", "--summary"}), 0,
         "not computed: the tube is reduced from its top and the readout's top displacement is not entered"},
        {cmd({"correct", "--readout", "02", "--top-displacement", "1.5,-0.5"}), 0, "top displacement A +1.50 mm, B -0.50 mm"},
        {cmd({"correct", "--readout", "02", "--top-displacement", "1.5"}), 2, "--top-displacement takes A,B"},
    };
    std::string out, err;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        EXPECT_EQ(run(c.args, &out, &err), c.status) << out << err;
        EXPECT_NE((c.status == 0 ? out : err).find(c.said), std::string::npos) << out << err;
    }
    // Fixed at the top, readout 02 goes from its surveyed top down: 1.50 - 6.98 mm at the toe.
    ASSERT_EQ(run(cmd({"displacement", "--summary"}), &out, &err), 0) << err;
    EXPECT_NE(out.find("02,11/03/24,10:00:00,10.00,5.50,2.0,"), std::string::npos) << out;
    // Fixed at the toe, readout 03 is summed from 1.5 m, the deepest it shares with the base.
    ASSERT_EQ(run(cmd({"tube", "--fixed-end", "toe"}), &out, &err), 0) << err;
    ASSERT_EQ(run(cmd({"displacement"}), &out, &err), 0) << err;
    EXPECT_NE(out.find("03,21/03/24,10:00:00,0.5,0.00,0.00,0.00,0.00,6.98,0.00,6.98,"), std::string::npos) << out;
    ASSERT_EQ(run(cmd({"displacement", "--summary"}), &out, &err), 0) << err;
    EXPECT_EQ(out.find("not computed"), std::string::npos) << out;
    surveys::SurveyStore store;
    ASSERT_TRUE(store.open(library));
    const surveys::TubeSettings t = store.tubeSettings({"ACME", "Hill", "T1"});
    EXPECT_EQ(t.rateUnit, surveys::RateUnit::Month);
    EXPECT_EQ(t.minIntervalDays, 2);
    EXPECT_EQ(t.precisionMm, 0.2);
}

// The probe each readout was read with, and a new base that carries on from the one before.
TEST_F(Cli, AReadoutsProbeAndANewBaseThatCarriesOn)
{
    const std::string library = home.file("lib.sqlite");
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        for (const auto& [n, date, at15] : {std::tuple{"01", "01/03/24", 0}, {"02", "11/03/24", 349}, {"03", "21/03/24", 698}})
            ASSERT_EQ(store.add(tubeReadout(n, date, at15)).status, surveys::AddStatus::Added);
    }
    const std::vector<std::string> tube{"--library", library, "--client", "ACME", "--site", "Hill", "--tube", "T1"};
    const auto cmd = [&tube](std::vector<std::string> args) {
        args.insert(args.begin() + 1, tube.begin(), tube.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        int status;
        std::string said; // in standard output, or standard error when it failed
    } cases[] = {
        {cmd({"tube", "--constant", "25000", "--base", "1"}), 0, "base: 01\n"},
        {cmd({"correct", "--readout", "01", "--probe-serial", "P1"}), 0, "readout 01: probe P1, K 25000\n"},
        {cmd({"correct", "--readout", "02", "--probe-serial", "P2", "--constant", "25000"}), 0,
         "probe changed since the base: read with P2, K 25000, the base with P1, K 25000"},
        {cmd({"correct", "--readout", "02", "--constant", "0"}), 2, "--constant takes a positive number"},
        {cmd({"correct", "--readout", "02", "--probe-serial", "P3", "--clear"}), 2, "give one of"},
        {cmd({"tube", "--continue"}), 1, "--continue goes with --base"},
        {cmd({"tube", "--base", "2", "--continue"}), 0, "base: 02\n"},
        // 03 against 02 (6.98 mm) carried on from 02 against 01 (6.98 mm), days from 01.
        {cmd({"displacement", "--summary"}), 0, "03,21/03/24,10:00:00,20.00,13.96,0.5,"},
        {cmd({"displacement", "--summary"}), 0, ",\"P2, K 25000\"\n"},
        {cmd({"tube"}), 0, "base: 02\n"},
        {cmd({"tube", "--base", "3"}), 0, "base: 03\n"},
    };
    std::string out, err;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        EXPECT_EQ(run(c.args, &out, &err), c.status) << out << err;
        EXPECT_NE((c.status == 0 ? out : err).find(c.said), std::string::npos) << out << err;
        // The tube says it carries on from base 01 for as long as it does.
        const bool carrying = c.args[0] == "tube" && c.status == 0 && c.said == "base: 02\n";
        EXPECT_EQ(err.find("Note: the base carries on from base 01 of 01/03/24") != std::string::npos, carrying) << err;
    }
    surveys::SurveyStore store;
    ASSERT_TRUE(store.open(library));
    const auto id = store.findReadout({"ACME", "Hill", "T1"}, "02");
    ASSERT_TRUE(id);
    EXPECT_EQ(store.survey(*id)->probeSerial, "P2");
    EXPECT_EQ(store.survey(*id)->probeConstant, 25000.0);
    EXPECT_EQ(store.tubeSettings({"ACME", "Hill", "T1"}).continuedFromId, 0);
}

TEST_F(Cli, SyncDeleteAndHistoryNameWhatTheyDidAndWho)
{
    const std::string laptop = home.file("laptop.sqlite"), office = home.file("office.sqlite");
    {
        surveys::SurveyStore a, b;
        ASSERT_TRUE(a.open(laptop) && b.open(office));
        for (auto* s : {&a, &b})
            ASSERT_EQ(s->add(tubeReadout("01", "01/03/24", s == &a ? 7 : 0)).status, surveys::AddStatus::Added);
        ASSERT_EQ(a.add(tubeReadout("02", "11/03/24", 349)).status, surveys::AddStatus::Added);
    }
    const auto as = [this](const std::vector<std::string>& args, std::string& out, std::string& err) {
        ChildProcess p(cliProgram(), args, {"USER=ana", "HOME=" + home.file(""), "XDG_DATA_HOME=" + home.file("share")});
        const int status = p.wait(60s);
        out = p.out, err = p.err;
        return status;
    };
    std::string out, err;
    ASSERT_EQ(as({"sync", "--from", laptop, "--to", office}, out, err), 0) << err;
    EXPECT_EQ(out, "1 sent, 0 completed, 0 already there, 1 conflicts; tube settings: 0 sent, 0 received, 0 "
                   "conflicts; deleted: 0 there, 0 here\n");
    EXPECT_NE(err.find("Conflict: client \"ACME\", site \"Hill\", tube \"T1\", readout 01 of 01/03/24"), std::string::npos)
        << err;

    const std::vector<std::string> tube{"--library", office, "--client", "ACME", "--site", "Hill", "--tube", "T1"};
    std::vector<std::string> del{"delete", "--readout", "2"};
    del.insert(del.end(), tube.begin(), tube.end());
    ASSERT_EQ(as(del, out, err), 0) << err;
    EXPECT_EQ(as(del, out, err), 1);
    EXPECT_NE(err.find("has no readout 02"), std::string::npos) << err;

    std::vector<std::string> history{"history", "--csv"};
    history.insert(history.end(), tube.begin(), tube.end());
    ASSERT_EQ(as(history, out, err), 0) << err;
    std::vector<std::string> lines;
    for (std::istringstream in(out); std::getline(in, lines.emplace_back());)
        ;
    ASSERT_GE(lines.size(), 4u) << out;
    EXPECT_EQ(lines[0], "at,who,what");
    EXPECT_NE(lines[2].find(",ana,survey 02 of 11/03/24 added (sync)"), std::string::npos) << out;
    EXPECT_NE(lines[3].find(",ana,survey 02 of 11/03/24 deleted"), std::string::npos) << out;
    {
        surveys::SurveyStore b;
        ASSERT_TRUE(b.open(office));
        EXPECT_EQ(b.list().size(), 1u);
    }
    // The deletion travels: the laptop's copy goes, and is not sent back.
    ASSERT_EQ(as({"sync", "--from", laptop, "--to", office}, out, err), 0) << err;
    EXPECT_EQ(out, "0 sent, 0 completed, 0 already there, 1 conflicts; tube settings: 0 sent, 0 received, 0 "
                   "conflicts; deleted: 0 there, 1 here\n");
    for (const std::string& library : {laptop, office}) {
        surveys::SurveyStore s;
        ASSERT_TRUE(s.open(library));
        EXPECT_EQ(s.list().size(), 1u) << library;
    }
}

TEST_F(Cli, DisplacementInMillimetresKeepsTheTubesSettings)
{
    const std::string library = home.file("lib.sqlite");
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        ASSERT_EQ(store.add(tubeReadout("01", "01/03/24", 0)).status, surveys::AddStatus::Added);
        ASSERT_EQ(store.add(tubeReadout("02", "11/03/24", 349)).status, surveys::AddStatus::Added);
    }
    const std::vector<std::string> tube{"displacement", "--library", library, "--client", "ACME ",
                                        "--site", "Hill", "--tube", "T1"};
    std::string out, err;
    // No base chosen yet: nothing can be compared.
    EXPECT_EQ(run(tube, &out, &err), 1);
    EXPECT_NE(err.find("--base"), std::string::npos) << err;

    std::vector<std::string> first = tube;
    first.insert(first.end(), {"--base", "1", "--constant", "25000", "--csv", "-", "--pdf", home.file("t1.pdf")});
    ASSERT_EQ(run(first, &out, &err), 0) << err;
    // 0.5 m x 349 / 25 000 = 6.98 mm at 1.5 m and, summed from the toe, above it.
    EXPECT_NE(out.find("02,11/03/24,10:00:00,1.5,349.00,0.00,6.98,0.00,6.98,0.00,6.98,"), std::string::npos) << out;
    EXPECT_NE(out.find("02,11/03/24,10:00:00,0.5,0.00,0.00,0.00,0.00,6.98,0.00,6.98,"), std::string::npos) << out;
    EXPECT_NE(out.find("02,11/03/24,10:00:00,2.0,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"), std::string::npos) << out;
    EXPECT_EQ(readFile(home.file("t1.pdf")).rfind("%PDF", 0), 0u);
    // The report's readouts by number, each one the tube has; its tables the latest's or all.
    const struct {
        std::vector<std::string> extra;
        int exit;
        std::string said;
    } reports[] = {
        {{"--readouts", "01-02", "--tables", "all"}, 0, ""},
        {{"--readouts", "02,07"}, 1, "has no readout number 7"},
        {{"--readouts", "2-1"}, 2, "is no readout number or range"},
        {{"--tables", "some"}, 2, "--tables takes latest or all"},
        {{"--plan-depth", "1.5", "--title", "Monthly report"}, 0, ""},
        {{"--plan-depth", "1.2"}, 1, "not read at 1.20 m: its depths run from 0.5 to 2.0 m"},
        {{"--plan-depth", "deep"}, 2, "--plan-depth takes a depth in metres"},
    };
    for (const auto& r : reports) {
        std::vector<std::string> args = tube;
        args.insert(args.end(), {"--pdf", home.file("t2.pdf")});
        args.insert(args.end(), r.extra.begin(), r.extra.end());
        EXPECT_EQ(run(args, &out, &err), r.exit) << r.said << err;
        EXPECT_NE(err.find(r.said), std::string::npos) << err;
    }

    // The base and constant were kept: the same numbers without them, into a file.
    std::vector<std::string> again = tube;
    again.insert(again.end(), {"--csv", home.file("t1.csv")});
    ASSERT_EQ(run(again, &out, &err), 0) << err;
    EXPECT_EQ(out, "");
    EXPECT_NE(readFile(home.file("t1.csv")).find(",6.98,"), std::string::npos);
}

// Poppler's pdftotext is a Linux tool: under Wine the reports are written and their words left
// to the Linux run.
#ifdef _WIN32
constexpr bool kPdfReadable = false;
#else
constexpr bool kPdfReadable = true;
#endif

// What a reader of a PDF reads in it, by poppler's pdftotext.
std::string pdfText(const std::string& pdf)
{
    std::string text;
    if (FILE* p = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
            text.append(buffer, n);
        pclose(p);
    }
    return text;
}

// A report in its client's language, asked for or the tube's own, whatever the language the
// command speaks; the CSV beside it the same bytes in every language.
TEST_F(Cli, ReportsInTheClientsLanguageWithTheSameCsv)
{
    const std::string library = home.file("lib.sqlite");
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        ASSERT_EQ(store.add(tubeReadout("01", "01/03/24", 0)).status, surveys::AddStatus::Added);
        ASSERT_EQ(store.add(tubeReadout("02", "11/03/24", 349)).status, surveys::AddStatus::Added);
    }
    const std::vector<std::string> tube{"displacement", "--library", library, "--client", "ACME", "--site", "Hill",
                                        "--tube", "T1", "--csv", "-"};
    const std::vector<std::string> site{"site", "--library", library, "--client", "ACME", "--site", "Hill",
                                        "--today", "2024-03-31", "--csv", "-"};
    std::string out, err;
    std::vector<std::string> setUp = tube;
    setUp.insert(setUp.end(), {"--base", "01", "--constant", "25000"});
    ASSERT_EQ(run(setUp, &out, &err), 0) << err;
    std::string tubeCsv, siteCsv;
    ASSERT_EQ(run(tube, &tubeCsv, &err), 0) << err;
    ASSERT_EQ(run(site, &siteCsv, &err), 0) << err;
    ASSERT_NE(tubeCsv.find(",6.98,"), std::string::npos) << tubeCsv;

    const struct {
        const char* what;
        bool site;
        std::vector<std::string> extra;
        const char *said, *notSaid;
    } cases[] = {
        {"tube in Italian", false, {"--language", "it"}, "Pagina 1 di ", "Page 1 of "},
        {"tube in English", false, {"--language", "en"}, "Page 1 of ", "Pagina"},
        {"site in Italian", true, {"--language", "it"}, "Rapporto di cantiere", "Site report"},
        {"site in English", true, {"--language", "en"}, "Site report", "Rapporto"},
        {"tube in Italian, the command in English", false, {"--language", "it"}, "Rapporto inclinometrico", "Page 1 of "},
        {"tube in English, the command in Italian", false, {"--language", "en"}, "Inclinometer report", "Pagina"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.site ? site : tube;
        args.insert(args.end(), {"--pdf", home.file("report.pdf")});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        // The command's own language comes before the command.
        if (std::string(c.what).find("command in Italian") != std::string::npos)
            args.insert(args.begin(), {"--language", "it"});
        ASSERT_EQ(run(args, &out, &err), 0) << err;
        EXPECT_EQ(out, c.site ? siteCsv : tubeCsv);
        if (!kPdfReadable)
            continue;
        const std::string text = pdfText(home.file("report.pdf"));
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(text.find(c.notSaid), std::string::npos) << text;
    }

    // Without --language: the tube's own, which the site's report takes when its tubes share it.
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        surveys::TubeSettings settings = store.tubeSettings({"ACME", "Hill", "T1"});
        settings.report.language = "it";
        ASSERT_TRUE(store.setTubeSettings({"ACME", "Hill", "T1"}, settings)) << store.error();
    }
    for (const bool isSite : {false, true}) {
        std::vector<std::string> args = isSite ? site : tube;
        args.insert(args.end(), {"--pdf", home.file("own.pdf")});
        ASSERT_EQ(run(args, &out, &err), 0) << err;
        EXPECT_EQ(out, isSite ? siteCsv : tubeCsv);
        if (kPdfReadable) {
            EXPECT_NE(pdfText(home.file("own.pdf")).find("Pagina 1 di "), std::string::npos);
        }
    }
    for (const auto& command : {tube, site}) {
        std::vector<std::string> args = command;
        args.insert(args.end(), {"--pdf", home.file("bad.pdf"), "--language", "fr"});
        EXPECT_EQ(run(args, &out, &err), 2);
        EXPECT_NE(err.find("--language takes en or it, not \"fr\""), std::string::npos) << err;
    }
}

// A site for scheduled jobs: each tube placed and given its interval with `tarvelon tube`, then
// the site's table as the CSV a script reads and as the site report.
TEST_F(Cli, SiteTableAsCsvAndReport)
{
    const std::string library = home.file("lib.sqlite");
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        for (const char* tube : {"T1", "T2"}) {
            for (auto [readout, date, at15] : {std::tuple{"01", "01/03/24", 0}, std::tuple{"02", "11/03/24", 349},
                                               std::tuple{"03", "21/03/24", 700}}) {
                surveys::Survey s = tubeReadout(readout, date, std::string(tube) == "T1" ? at15 : at15 / 10);
                s.tube = tube;
                ASSERT_EQ(store.add(s).status, surveys::AddStatus::Added);
            }
        }
    }
    std::string out, err;
    for (const char* tube : {"T1", "T2"}) {
        std::vector<std::string> set{"tube", "--library", library, "--client", "ACME", "--site", "Hill", "--tube",
                                     tube, "--constant", "25000", "--base", "01", "--alarm", "20"};
        if (std::string(tube) == "T1")
            set.insert(set.end(), {"--easting", "1250.5", "--northing", "-30", "--interval", "7"});
        ASSERT_EQ(run(set, &out, &err), 0) << err;
    }
    EXPECT_NE(out.find("easting: none"), std::string::npos) << out;
    ASSERT_EQ(run({"tube", "--library", library, "--client", "ACME", "--site", "Hill", "--tube", "T1"}, &out, &err), 0);
    for (const char* shown : {"easting: 1250.5\n", "northing: -30\n", "interval: 7\n"})
        EXPECT_NE(out.find(shown), std::string::npos) << shown << out;
    EXPECT_EQ(run({"tube", "--library", library, "--client", "ACME", "--site", "Hill", "--tube", "T1", "--interval",
                   "-1"},
                  &out, &err),
              1);
    EXPECT_NE(err.find("--interval takes days from 0 to 3650"), std::string::npos) << err;

    const std::vector<std::string> site{"site", "--library", library, "--client", "ACME", "--site", "Hill",
                                        "--today", "2024-03-31"};
    std::vector<std::string> csv = site;
    csv.insert(csv.end(), {"--csv", "-", "--pdf", home.file("site.pdf")});
    ASSERT_EQ(run(csv, &out, &err), 0) << err;
    // T1 moved 14.00 mm in 20 days, read 9.6 days before the start of 31/03, and every 7 days.
    const std::string header = "client,site,tube,latest_readout,latest_date,days_since_latest,overdue,largest_mm,"
                               "largest_depth_m,azimuth_deg,rate,rate_unit,status,criterion,projected_alarm_date\n";
    ASSERT_EQ(out.rfind(header, 0), 0u) << out;
    EXPECT_NE(out.find("\nACME,Hill,T1,03,2024-03-21,9.6,yes,14.00,"), std::string::npos) << out;
    EXPECT_NE(out.find("\nACME,Hill,T2,03,2024-03-21,9.6,,1.40,"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
    EXPECT_EQ(readFile(home.file("site.pdf")).rfind("%PDF", 0), 0u);
    // Columns for a person when neither file is asked for; a client's every site without --site.
    ASSERT_EQ(run({"site", "--library", library, "--client", "ACME"}, &out, &err), 0) << err;
    EXPECT_NE(out.find("Projected alarm"), std::string::npos) << out;
    EXPECT_EQ(out.find("projected_alarm_date"), std::string::npos) << out;
    EXPECT_EQ(out.find(",Hill,"), std::string::npos) << out;

    const struct {
        std::vector<std::string> args;
        int exit;
        std::string said;
    } wrong[] = {
        {{"site", "--library", library}, 2, "--client is needed"},
        {{"site", "--library", library, "--client", "ACME", "--today", "31/03/2024"}, 2, "--today takes a date"},
        {{"site", "--library", library, "--client", "NOBODY"}, 1, "holds no tube of client \"NOBODY\""},
        {{"site", "--library", library, "--client", "ACME", "--csv", ""}, 2, "--csv needs a file name"},
    };
    for (const auto& w : wrong) {
        EXPECT_EQ(run(w.args, &out, &err), w.exit) << w.said;
        EXPECT_NE(err.find(w.said), std::string::npos) << err;
    }
}

// Every setting of a tube set from the command line comes back as it went in, and what the
// command prints, given back to it, changes nothing.
TEST_F(Cli, TubeSettingsRoundTripAndBadValuesChangeNothing)
{
    const std::string library = home.file("lib.sqlite");
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        ASSERT_EQ(store.add(tubeReadout("01", "01/03/24", 0)).status, surveys::AddStatus::Added);
        ASSERT_EQ(store.add(tubeReadout("02", "11/03/24", 349)).status, surveys::AddStatus::Added);
    }
    const std::vector<std::string> tube{"tube", "--library", library, "--client", "ACME", "--site", "Hill", "--tube", "T1"};
    std::vector<std::string> all = tube;
    all.insert(all.end(), {"--constant", "25000", "--base", "1", "--units", "in", "--north", "45", "--gauge", "0.5",
                           "--depth-reference", "centre", "--alert", "0.5", "--alarm", "1", "--alert-rate", "0.02",
                           "--alarm-rate", "0.04", "--second-pass", "on", "--checksum-tolerance", "8",
                           "--project", "Diga di Rocca ", "--top-elevation", "312.45", "--remarks", "Read weekly"});
    std::string out, err;
    ASSERT_EQ(run(all, &out, &err), 0) << err;
    surveys::TubeSettings kept;
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        kept = store.tubeSettings({"ACME", "Hill", "T1"});
    }
    EXPECT_EQ(kept.constant, 25000);
    EXPECT_EQ(kept.units, surveys::Units::Inches);
    EXPECT_EQ(kept.north, 45.0);
    EXPECT_EQ(kept.depthReference, surveys::DepthReference::Centre);
    EXPECT_NEAR(*kept.alertMm, 12.7, 1e-9);
    EXPECT_NEAR(*kept.alarmMmPerDay, 1.016, 1e-9);
    EXPECT_TRUE(kept.secondPass);
    EXPECT_EQ(kept.checksumTolerance, 8.0);
    EXPECT_EQ(kept.report.project, "Diga di Rocca");
    EXPECT_EQ(kept.report.topElevation, 312.45);
    EXPECT_EQ(kept.report.remarks, "Read weekly");
    EXPECT_NE(out.find("base: 01\n"), std::string::npos) << out;
    EXPECT_NE(out.find("alert: 0.5\n"), std::string::npos) << out;

    // What it printed, as options, on a tube set otherwise: the same settings.
    std::vector<std::string> again = tube;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        again.insert(again.end(), {"--" + line.substr(0, colon), line.substr(colon + 2)});
    }
    std::string out2;
    ASSERT_EQ(run(again, &out2, &err), 0) << err;
    EXPECT_EQ(out2, out);

    const struct {
        std::vector<std::string> extra;
        std::string said;
    } bad[] = {
        {{"--alert", "2"}, "exceeds the alarm"},
        {{"--gauge", "0"}, "--gauge takes a positive length"},
        {{"--constant", "-1"}, "--constant takes a positive number"},
        {{"--base", "7"}, "has no readout number 7"},
        {{"--depth-reference", "middle"}, "upper, lower or centre"},
        {{"--units", "ft"}, "mm or in"},
        {{"--top-elevation", "high"}, "--top-elevation takes an elevation in metres"},
    };
    for (const auto& b : bad) {
        std::vector<std::string> args = tube;
        args.insert(args.end(), b.extra.begin(), b.extra.end());
        args.insert(args.end(), {"--north", "10"}); // a good change beside the bad one is not kept either
        EXPECT_EQ(run(args, &out2, &err), 1) << b.said;
        EXPECT_NE(err.find(b.said), std::string::npos) << err;
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        EXPECT_EQ(store.tubeSettings({"ACME", "Hill", "T1"}), kept) << b.said;
    }
    std::vector<std::string> unknown = tube;
    unknown[8] = "T9";
    EXPECT_EQ(run(unknown, &out2, &err), 1);
    EXPECT_NE(err.find("holds no readout"), std::string::npos) << err;

    // The base takes no correction; the summary has one line per readout.
    const std::vector<std::string> onBase{"correct", "--library", library, "--client", "ACME", "--site", "Hill",
                                          "--tube", "T1", "--readout", "01", "--bias-a", "2"};
    EXPECT_EQ(run(onBase, &out2, &err), 1);
    EXPECT_NE(err.find("not compared"), std::string::npos) << err;
    ASSERT_EQ(run({"tube", "--library", library, "--client", "ACME", "--site", "Hill", "--tube", "T1", "--units", "mm",
                   "--second-pass", "off", "--depth-reference", "upper", "--alarm-rate", "none", "--alert-rate", "none"},
                  &out2, &err),
              0)
        << err;
    ASSERT_EQ(run({"displacement", "--library", library, "--client", "ACME", "--site", "Hill", "--tube", "T1", "--summary"},
                  &out2, &err),
              0)
        << err;
    // 6.98 mm at 0.5 m to 1.5 m, the shallowest first; 6.98 mm in 10 days.
    EXPECT_EQ(out2, "readout,date,time,days_since_base,largest_mm,largest_depth_m,rate_mm_per_day,rate_depth_m,status,probe\n"
                    "02,11/03/24,10:00:00,10.00,6.98,0.5,0.698,0.5,,\n");

    // A bias entered without the second pass is said to be for the other reduction once it is on.
    std::vector<std::string> bias = onBase;
    bias[10] = "02";
    ASSERT_EQ(run(bias, &out2, &err), 0) << err;
    ASSERT_EQ(run({"tube", "--library", library, "--client", "ACME", "--site", "Hill", "--tube", "T1", "--second-pass", "on"},
                  &out2, &err),
              0)
        << err;
    EXPECT_NE(err.find("readout 02: the corrections were found with the second pass off"), std::string::npos) << err;
}

// --block takes a number from 1 to 30 (leading zeros allowed) or a range, and nothing else:
// every other form is refused before the unit is woken.
TEST_F(Cli, BlockNumbersAreExactlyNumbersOrRanges)
{
    const struct {
        std::vector<std::string> blocks;
        std::set<int> downloaded; // empty: refused with exit status 2
    } cases[] = {
        {{"05"}, {5}},
        {{"2-4"}, {2, 3, 4}},
        {{"5", "7"}, {5, 7}},
        {{"007,30"}, {7, 30}},
        {{"2-5x"}, {}},
        {{"5 7"}, {}},
        {{"5abc"}, {}},
        {{"1e1"}, {}},
        {{"7.0"}, {}},
        {{"+3"}, {}},
        {{"5-2"}, {}},
        {{"0-3"}, {}},
        {{"2-"}, {}},
        {{"1-2-3"}, {}},
        {{"5,"}, {}},
        {{" 5"}, {}},
        {{"000"}, {}},
    };
    Simulator sim(log);
    for (const auto& c : cases) {
        std::vector<std::string> args{"download", "--port", sim.path, "--folder", folder.file(""), "--no-library"};
        for (const std::string& b : c.blocks)
            args.insert(args.end(), {"--block", b});
        SCOPED_TRACE(args.back());
        fs::remove_all(folder.path());
        fs::create_directory(folder.path());
        fs::remove(log);
        std::string out, err;
        const int status = run(args, &out, &err);
        if (c.downloaded.empty()) {
            EXPECT_EQ(status, 2);
            EXPECT_NE(err.find("Incorrect block number"), std::string::npos) << err;
            std::this_thread::sleep_for(50ms);
            EXPECT_FALSE(fs::exists(log) && !logged().empty()) << "nothing sent";
            continue;
        }
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2 * long(c.downloaded.size())) << out;
        sim::Unit demo;
        demo.fillDemo();
        for (int n : c.downloaded) {
            std::string client = demo.headerText(n).substr(0, 8);
            client.erase(client.find_last_not_of(' ') + 1);
            EXPECT_NE(out.find(client + "-"), std::string::npos) << n << out;
        }
    }
}

// The readings export file cannot be replaced (a folder has its name, which stops root too):
// both earlier files stay as they were, nothing is said written and the library keeps nothing.
TEST_F(Cli, AnExportPairThatCannotBeReplacedLeavesBothEarlierFiles)
{
    Simulator sim(log);
    const std::string library = home.file("lib.sqlite");
    const std::map<std::string, std::string> earlier = windowFiles(5);
    std::string header, readings;
    for (const auto& [name, bytes] : earlier) {
        if (name.ends_with("dat.dat")) {
            header = name;
            writeFile(folder.file(name), "earlier header");
        } else {
            readings = name;
            fs::create_directories(folder.path() / name / "earlier");
        }
    }
    std::string out, err;
    EXPECT_EQ(run({"download", "--port", sim.path, "--folder", folder.file(""), "--block", "5", "--library", library},
                  &out, &err),
              1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(readFile(folder.file(header)), "earlier header");
    EXPECT_TRUE(fs::is_directory(folder.path() / readings / "earlier"));
    EXPECT_NE(err.find("cannot replace file " + folder.file(readings) + ": a folder has that name"), std::string::npos)
        << err;
    surveys::SurveyStore store;
    ASSERT_TRUE(store.open(library, surveys::SurveyStore::Access::Read)) << store.error();
    EXPECT_TRUE(store.list().empty());
}

// Commands that only read never make another program's database, or an empty file, a library.
TEST_F(Cli, ReadingCommandsLeaveAForeignDatabaseAndAnEmptyFileAsTheyWere)
{
    const std::string contacts = home.file("contacts.db"), empty = home.file("empty.db");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(contacts.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ada');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    writeFile(empty, "");
    for (const std::string& file : {contacts, empty}) {
        const std::string before = readFile(file);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"surveys", "--library", file},
              std::vector<std::string>{"displacement", "--library", file, "--client", "C", "--site", "S", "--tube",
                                       "T", "--base", "1", "--constant", "25000"},
              std::vector<std::string>{"import", "--library", file, folder.file("")}}) {
            SCOPED_TRACE(args[0] + " " + file);
            std::string err;
            const bool writes = args[0] == "import";
            EXPECT_EQ(run(args, nullptr, &err), writes && file == empty ? 0 : 1) << err;
            if (!(writes && file == empty)) {
                EXPECT_EQ(readFile(file), before);
                EXPECT_NE(err.find(file == contacts ? "another program" : "not a survey library"), std::string::npos)
                    << err;
            }
        }
    }
}

TEST_F(Cli, SigtermStopsAtTheNextRowWithNoPartFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "no SIGTERM on Windows (Ctrl+C stands for it in CtrlCStopsAtTheNextRowKeepingFinishedBlocks)";
#else
    Simulator sim(log, {"--demo", "--paced"});
    ChildProcess download =
        start({"download", "--port", sim.path, "--folder", folder.file(""), "--block", "1,2", "--no-library"});
    download.readLines(2, 30s);
    std::this_thread::sleep_for(300ms);
    download.signal(SIGTERM);
    EXPECT_EQ(download.wait(5s), 143) << download.err;
    std::map<std::string, std::string> written = filesIn(folder.path());
    written.erase("datiram.dat");
    EXPECT_EQ(written, windowFiles(1)); // no part file, block 1 whole
#endif
}

// A download the library kept incomplete is not completed by its own export files; the whole
// block downloaded later completes it.
TEST_F(Cli, AnIncompleteDownloadStaysIncompleteUntilTheWholeBlockCompletesIt)
{
    const std::string library = home.file("lib.sqlite");
    std::string out, err;
    {
        Simulator gappy(log, {"--demo", "--wake-delay-ms", "0", "--reply-delay-ms", "0", "--refuse-wakes", "15"});
        ASSERT_EQ(run({"download", "--port", gappy.path, "--folder", folder.file(""), "--block", "5", "--library",
                       library},
                      &out, &err),
                  1)
            << err;
    }
    const auto states = [&] {
        std::string csv;
        EXPECT_EQ(run({"surveys", "--library", library, "--csv"}, &csv), 0);
        return csv.substr(csv.find('\n') + 1);
    };
    EXPECT_TRUE(states().ends_with(",incomplete\n")) << states();
    EXPECT_EQ(run({"import", "--library", library, folder.file("")}, &out, &err), 0) << err;
    EXPECT_TRUE(states().ends_with(",incomplete\n")) << states();
    Simulator whole(log);
    ASSERT_EQ(run({"download", "--port", whole.path, "--folder", folder.file(""), "--block", "5", "--library", library},
                  &out, &err),
              0)
        << err;
    const std::string last = states();
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1) << last;
    EXPECT_TRUE(last.ends_with(",complete\n")) << last;
}

// Blocks erased in the unit are left out of --all; the library's paths are absolute.
TEST_F(Cli, DownloadAllSkipsErasedBlocks)
{
    sim::Unit unit;
    unit.fillDemo();
#ifdef _WIN32
    std::vector<int> erased; // all but three, for Wine's slow serial line
    for (int n = 2; n <= 29; ++n)
        if (n != 15)
            erased.push_back(n);
#else
    const std::vector<int> erased{2, 4, 29};
#endif
    for (int n : erased) {
        char line[64];
        std::snprintf(line, sizeof line, "C%02X000CLIENT%02dSITE%04dT%03d000012+010%02d250101103015\r", n - 1, n, n, n,
                      n);
        unit.receive(line);
    }
    const std::string image = home.file("unit.img");
    ASSERT_TRUE(unit.saveImage(image));
    Simulator sim(log, {"--image", image, "--wake-delay-ms", "0", "--reply-delay-ms", "0"});
    const std::string library = home.file("lib.sqlite");
    std::string out, err;
    // A folder given relative to where the command runs.
    const fs::path here = fs::current_path();
    fs::current_path(folder.path());
    const int status = run({"download", "--port", sim.path, "--folder", ".", "--all", "--library", library}, &out, &err);
    fs::current_path(here);
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2 * (30 - long(erased.size()))) << out;
    for (int n : erased)
        EXPECT_EQ(out.find(std::string("CLIENT") + (n < 10 ? "0" : "") + std::to_string(n)), std::string::npos) << n;
    surveys::SurveyStore store;
    ASSERT_TRUE(store.open(library, surveys::SurveyStore::Access::Read));
    const auto kept = store.survey(store.list().front().id);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(fs::path(kept->headerFile).is_absolute()) << kept->headerFile;
    EXPECT_TRUE(fs::exists(kept->headerFile)) << kept->headerFile;
}

// Every survey command on a library on a server: made by `library init`, read and written as
// a file is, and a reader's change refused before anything is tried.
TEST_F(Cli, EveryCommandWorksOnAServerLibrary)
{
    if (testServer().empty())
        GTEST_SKIP() << kNoServer;
    const TestLibrary server(LibraryEngine::PostgreSQL);
    const std::string library = server.location();
    const std::string reader = "reader_" + server.database();
    std::string out, err;
    ASSERT_EQ(run({"library", "init", "--library", library}, &out, &err), 0) << err;
    ASSERT_TRUE(onServer("CREATE ROLE " + reader + " LOGIN PASSWORD '" + testServerPassword() +
                         "'; GRANT tarvelon_reader TO " + reader));
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library)) << store.error();
        ASSERT_EQ(store.add(tubeReadout("01", "01/03/24", 0)).status, surveys::AddStatus::Added);
        ASSERT_EQ(store.add(tubeReadout("02", "11/03/24", 349)).status, surveys::AddStatus::Added);
    }
    std::string asReader = library;
    asReader.replace(asReader.find("//") + 2, asReader.find('@') - asReader.find("//") - 2, reader);
    const std::vector<std::string> tube{"--client", "ACME", "--site", "Hill", "--tube", "T1"};
    const auto with = [&](std::vector<std::string> args, const std::string& at) {
        args.insert(args.end(), {"--library", at});
        args.insert(args.end(), tube.begin(), tube.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        int status;
        std::string said; // a part of standard output, or of standard error when it failed
    } cases[] = {
        {{"library", "init", "--library", library}, 0, "is ready"},
        {with({"tube", "--constant", "25000", "--base", "1"}, library), 0, "25000"},
        {with({"correct", "--readout", "02", "--bias-a", "2"}, library), 0, ""},
        {with({"displacement", "--summary"}, library), 0, "02"},
        {{"surveys", "--library", asReader, "--csv"}, 0, "ACME,Hill,T1,02"},
        {with({"tube", "--constant", "1"}, asReader), 1, "ask its administrator for tarvelon_editor"},
        {{"import", "--library", asReader, home.file("")}, 1, "ask its administrator for tarvelon_editor"},
        {{"library", "init", "--library", home.file("lib.sqlite")}, 2, "a file library needs no init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_EQ(run(c.args, &out, &err), c.status) << err;
        EXPECT_NE((c.status == 0 ? out : err).find(c.said), std::string::npos) << out << err;
    }
    surveys::SurveyStore store;
    ASSERT_TRUE(store.open(library));
    EXPECT_EQ(store.tubeSettings({"ACME", "Hill", "T1"}).constant, 25000);
    EXPECT_EQ(store.corrections(surveys::TubeKey{"ACME", "Hill", "T1"}).size(), 1u);
    onServer("DROP OWNED BY " + reader + "; DROP ROLE " + reader, server.database());
}

#ifndef _WIN32
// A sync that waits for another program's lock on a server says for whom after a second, and a
// stop (Ctrl+C, SIGTERM) ends it within 2 seconds with a stopped program's status.
TEST_F(Cli, AStopWhileWaitingForTheServerEndsWithinTwoSeconds)
{
    if (testServer().empty())
        GTEST_SKIP() << kNoServer;
    const TestLibrary server(LibraryEngine::PostgreSQL);
    const std::string file = home.file("laptop.sqlite");
    {
        surveys::SurveyStore laptop, office;
        ASSERT_TRUE(laptop.open(file));
        ASSERT_EQ(laptop.add(tubeReadout("01", "01/03/24", 0)).status, surveys::AddStatus::Added);
        ASSERT_TRUE(office.open(server.location())) << office.error();
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        sql::Database holder;
        ASSERT_TRUE(holder.connect(server.location())) << holder.error();
        sql::Transaction held(holder);
        ASSERT_TRUE(held.begun()) << holder.error();
        ChildProcess sync = start({"sync", "--from", file, "--to", server.location(), "--quiet"});
        const auto until = std::chrono::steady_clock::now() + 15s;
        while (sync.err.find("waiting for another program (") == std::string::npos &&
               std::chrono::steady_clock::now() < until)
            ASSERT_EQ(sync.wait(100ms), -1) << sync.err;
        ASSERT_NE(sync.err.find(") since "), std::string::npos) << sync.err;
        const auto stopped = std::chrono::steady_clock::now();
        sync.signal(signal);
        EXPECT_EQ(sync.wait(5s), 128 + signal) << sync.err;
        EXPECT_LT(std::chrono::steady_clock::now() - stopped, 2s);
    }
}
#endif

// A password typed on the command line is warned about and never printed.
TEST_F(Cli, APasswordOnTheCommandLineIsWarnedAboutAndNeverShown)
{
    for (const std::string& location :
         {std::string("postgresql://ann:SECRET@127.0.0.1:1/x"), std::string("host=127.0.0.1 port=1 password = SECRET"),
          std::string("host=127.0.0.1 port=1 password='top SECRET'"), std::string("postgresql://127.0.0.1:1/x?pass%77ord=SECRET")}) {
        SCOPED_TRACE(location);
        std::string out, err;
        EXPECT_EQ(run({"library", "init", "--library", location}, &out, &err), 1);
        EXPECT_NE(err.find("Note: a password given on the command line can be seen by others"), std::string::npos) << err;
        EXPECT_EQ((out + err).find("SECRET"), std::string::npos) << out << err;
    }
}

// A library file with pages overwritten: no command lists part of it, nor writes into it.
TEST_F(Cli, ADamagedLibraryIsRefusedWithOneMessage)
{
    const std::string library = home.file("damaged.sqlite");
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library));
        std::vector<surveys::Survey> all;
        for (int n = 0; n < 2000; ++n)
            all.push_back(tubeReadout(std::to_string(n), "01/03/24", n % 300));
        for (const surveys::AddResult& r : store.addBatch(all, {}, "test"))
            ASSERT_EQ(r.status, surveys::AddStatus::Added) << r.error;
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(library.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    std::string bytes = readFile(library);
    std::fill(bytes.begin() + std::ptrdiff_t(bytes.size() / 2), bytes.begin() + std::ptrdiff_t(bytes.size() * 3 / 4), 'Z');
    writeFile(library, bytes);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"surveys", "--library", library},
          std::vector<std::string>{"surveys", "--library", library, "--tube", "T22"},
          std::vector<std::string>{"import", "--library", library, folder.file("")}}) {
        SCOPED_TRACE(args[0]);
        std::string out, err;
        EXPECT_EQ(run(args, &out, &err), 1) << out;
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find("the library file is damaged"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(readFile(library), bytes);
    }
}

// Deleting is a manager's: the command line says so itself before the server is asked, even for
// an editor the server would let delete (its own role check, apart from the server's).
TEST_F(Cli, AnEditorIsToldToAskForTheManagersRoleBeforeTheServerIsAsked)
{
    if (testServer().empty())
        GTEST_SKIP() << kNoServer;
    const TestLibrary server(LibraryEngine::PostgreSQL);
    const std::string library = server.location();
    std::string out, err;
    ASSERT_EQ(run({"library", "init", "--library", library}, &out, &err), 0) << err;
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(library)) << store.error();
        ASSERT_EQ(store.add(tubeReadout("01", "01/03/24", 0)).status, surveys::AddStatus::Added);
    }
    const std::string editor = "editor_" + server.database();
    ASSERT_TRUE(onServer("CREATE ROLE " + editor + " LOGIN PASSWORD '" + testServerPassword() + "'; GRANT tarvelon_editor TO " +
                         editor));
    ASSERT_TRUE(onServer("GRANT EXECUTE ON FUNCTION tarvelon_delete_survey(bigint) TO " + editor, server.database()));
    std::string asEditor = library;
    asEditor.replace(asEditor.find("//") + 2, asEditor.find('@') - asEditor.find("//") - 2, editor);
    EXPECT_EQ(run({"delete", "--readout", "1", "--library", asEditor, "--client", "ACME", "--site", "Hill", "--tube", "T1"},
                  &out, &err),
              1);
    EXPECT_NE(err.find("Attention: the survey cannot be deleted: your role on the server may not delete from the "
                       "library; ask its administrator for tarvelon_manager"),
              std::string::npos)
        << err;
    surveys::SurveyStore store;
    ASSERT_TRUE(store.open(library));
    EXPECT_EQ(store.list().size(), 1u);
    onServer("DROP OWNED BY " + editor + "; DROP ROLE " + editor, server.database());
}

} // namespace
} // namespace tarvelon::test
