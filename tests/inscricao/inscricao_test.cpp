// The state registration check, loaded from libDllInscE32.so as the module loads it.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using CheckFunction = int (*)(const char*, const char*);

// Loads the library once for the whole suite and looks the check up by name. If either step fails,
// check stays null and loadError holds the reason, which SetUp then reports for each test instead
// of letting it call through a null pointer.
class InscricaoTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the
        // load instead of the first call that needs it.
        handle = dlopen(KORVA_IE_LIBRARY, RTLD_NOW);
        if (handle == nullptr) {
            // Copied at once, because the text dlerror returns may be overwritten by a later call.
            loadError = dlerror();
            return;
        }
        check = reinterpret_cast<CheckFunction>(dlsym(handle, "ConsisteInscricaoEstadual"));
        if (check == nullptr)
            loadError = dlerror();
    }
    static void TearDownTestSuite() {
        if (handle != nullptr)
            dlclose(handle);
        // Both pointers are cleared, since check would point into unloaded code after dlclose.
        handle = nullptr;
        check = nullptr;
    }
    void SetUp() override { ASSERT_NE(check, nullptr) << loadError; }

    static inline void* handle = nullptr;
    static inline CheckFunction check = nullptr;
    static inline std::string loadError;
};

// Every reference vector; all failures are reported together so one run shows the whole picture.
TEST_F(InscricaoTest, ReferenceVectors) {
    std::ifstream file(KORVA_IE_VECTORS);
    ASSERT_TRUE(file.is_open()) << KORVA_IE_VECTORS;
    std::string line;
    bool header = true;
    bool anyVector = false;
    std::ostringstream failures;
    while (std::getline(file, line)) {
        // Skipped before the header is looked for, so comments and blank lines may stand above it;
        // the first line left over is taken as the header and dropped.
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::istringstream fields(line);
        std::string uf, ie, expected;
        std::getline(fields, uf, ',');
        std::getline(fields, ie, ',');
        std::getline(fields, expected, ',');
        // Accepts just these two words. Without this a misspelt one, or "valid" with a carriage
        // return after it, would silently count as invalid.
        ASSERT_TRUE(expected == "valid" || expected == "invalid") << "bad line: " << line;
        anyVector = true;
        const int want = expected == "valid" ? 0 : 1;
        // The file gives the state first, but the function takes the registration first. It
        // returns 0 for a valid registration.
        const int got = check(ie.c_str(), uf.c_str());
        if (got != want)
            failures << "\n  " << uf << " " << ie << ": expected " << expected << ", got " << got;
    }
    // A file with nothing but comments or a header would otherwise pass without a single check.
    ASSERT_TRUE(anyVector) << "no vectors in " << KORVA_IE_VECTORS;
    EXPECT_TRUE(failures.str().empty()) << "failing vectors:" << failures.str();
}

struct EdgeCase {
    const char* ie;
    const char* uf;
    int expected; // 0 valid, 1 invalid
    const char* why;
};

// The mask and state-code rows vary 4100161414, which is valid for PR, so a refusal comes from the
// one thing changed. Several of the later rules have an accepted number beside one that differs
// just in its check digits: for GO 11094402 the final digits 0 and 1 pass and 2 does not. A change
// to one state's rule should therefore keep both sides of its pair.
constexpr EdgeCase edgeCases[] = {
    // What the caller hands over: dots already gone, the rest of the mask still there.
    {"41001614-14", "PR", 0, "'-' of the mask ignored"},
    {"062307904/0081", "MG", 0, "'/' of the mask ignored"},
    {"P-011004243/002", "SP", 0, "SP producer with its mask"},
    {"4100161414", "pr", 0, "lower-case state code"},
    {"4100161414", "Pr", 0, "mixed-case state code"},
    {"41001614 14", "PR", 1, "space inside"},
    {" 4100161414", "PR", 1, "leading space"},
    {"41001614.14", "PR", 1, "a dot left over is a stray character too"},
    {"410016141A", "PR", 1, "letter"},
    {"ISENTO", "PR", 1, "the word for exempt is not a registration"},
    {"4100161414\xC3\xA9", "PR", 1, "non-ASCII byte"},
    {"", "PR", 1, "empty text"},
    {"-/-", "PR", 1, "separators only"},
    {"41001614141234567890", "PR", 1, "more digits than any state has"},
    {nullptr, "PR", 1, "NULL registration"},
    {"4100161414", nullptr, 1, "NULL state"},
    // The state code.
    {"4100161414", "XX", 1, "unknown state"},
    {"4100161414", "", 1, "empty state"},
    {"4100161414", "P", 1, "one-letter state"},
    {"4100161414", "PRX", 1, "three-letter state"},
    {"4100161414", "SC", 1, "valid for PR, not for SC"},
    // SP's rural producer form P0MMMSSSSD000.
    {"P011004243002", "SP", 0, "SP producer"},
    {"P011004244002", "SP", 1, "SP producer, wrong check digit"},
    {"p011004243002", "SP", 1, "lower-case p"},
    {"011004243002", "SP", 1, "producer digits without the P are checked as industry"},
    {"0P11004243002", "SP", 1, "P not in front"},
    {"PP011004243002", "SP", 1, "two Ps"},
    {"P011004243002", "MG", 1, "the P form is SP's only"},
    // Rule branches the reference vectors do not reach.
    {"101625213", "RO", 0, "RO 9-digit format (before 2000)"},
    {"101625214", "RO", 1, "RO 9-digit format, wrong digit"},
    {"110944020", "GO", 0, "GO 11094402 with digit 0"},
    {"110944021", "GO", 0, "GO 11094402 with digit 1, allowed by the state"},
    {"110944022", "GO", 1, "GO 11094402 with another digit"},
    {"101031051", "GO", 0, "GO remainder 1 inside 10103105-10119997 gives 1"},
    {"101031050", "GO", 1, "GO remainder 1 inside the range, 0 is wrong"},
    {"101200030", "GO", 0, "GO remainder 1 outside the range gives 0"},
    {"101200031", "GO", 1, "GO remainder 1 outside the range, 1 is wrong"},
    {"030123459", "AP", 0, "AP first range (p=5)"},
    {"030170071", "AP", 0, "AP second range, x=11 gives d=1"},
    {"030170070", "AP", 1, "AP second range, x=11 with 0"},
    {"160000300", "BA", 0, "BA 9 digits: second digit 6 selects modulus 11"},
    {"160000364", "BA", 1, "BA 9 digits: modulus 10 chosen by the first digit is wrong"},
    {"130000019", "MT", 0, "MT without its leading zeros"},
    {"61047043744", "TO", 1, "TO 11 digits with an unknown company type (04)"},
};

TEST_F(InscricaoTest, EdgeCases) {
    // EXPECT lets the loop go on after a failure, so one run reports all the rows that fail. The
    // message replaces null pointers with "NULL", because streaming a null const char* is
    // undefined.
    for (const EdgeCase& c : edgeCases)
        EXPECT_EQ(check(c.ie, c.uf), c.expected)
            << c.why << ": ie=" << (c.ie ? c.ie : "NULL") << " uf=" << (c.uf ? c.uf : "NULL");
}

} // namespace
