// Check of a state registration (inscrição estadual) by the check-digit rules each state publishes.
// The module loads this library by name and calls its one export; it has no Qt and no allocation, so it
// can neither throw across the C boundary nor fail for lack of memory.

#include <array>
#include <cstddef>

namespace {

// The longest registration of any state (RO and old PE) has 14 digits.
constexpr std::size_t maxDigits = 14;

struct Registration {
    std::array<int, maxDigits> digit{};
    std::size_t size = 0;
    bool producer = false; // SP rural producer: written with a leading 'P'

    int operator[](std::size_t i) const { return digit[i]; }

    long number(std::size_t from, std::size_t count) const {
        long value = 0;
        for (std::size_t i = from; i < from + count; ++i)
            value = value * 10 + digit[i];
        return value;
    }
    int prefix() const { return digit[0] * 10 + digit[1]; }
};

// The caller strips only the dots: the mask's '-' and '/' may remain and mean nothing to the rules.
bool parse(const char* text, Registration& out) {
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '-' || *c == '/')
            continue;
        if (*c == 'P' && out.size == 0 && !out.producer) {
            out.producer = true;
            continue;
        }
        if (*c < '0' || *c > '9' || out.size == maxDigits)
            return false;
        out.digit[out.size++] = *c - '0';
    }
    return out.size > 0;
}

template <std::size_t N> int weighted(const Registration& r, std::size_t from, const int (&weights)[N]) {
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i)
        sum += r[from + i] * weights[i];
    return sum;
}

// Weights top, top-1, ... over `count` digits: the "9..2" of most states.
int descending(const Registration& r, std::size_t from, std::size_t count, int top) {
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += r[from + i] * (top - static_cast<int>(i));
    return sum;
}

// The usual modulus 11: remainders 0 and 1 give 0 (equally "11 - r, 10 or 11 -> 0").
int mod11(int sum) {
    const int r = sum % 11;
    return r <= 1 ? 0 : 11 - r;
}

// Nine digits, 9..2, modulus 11: the rule most states share.
bool nineDigitsMod11(const Registration& r) {
    return r.size == 9 && r[8] == mod11(descending(r, 0, 8, 9));
}

bool checkAC(const Registration& r) {
    return r.size == 13 && r.prefix() == 1 &&
           r[11] == mod11(weighted(r, 0, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           r[12] == mod11(weighted(r, 0, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// AL's third digit is the company type; it is not checked, as registrations in use carry types outside
// the published list (0, 3, 5, 7, 8).
bool checkAL(const Registration& r) {
    return r.size == 9 && r.prefix() == 24 && r[8] == descending(r, 0, 8, 9) * 10 % 11 % 10;
}

bool checkAP(const Registration& r) {
    if (r.size != 9 || r.prefix() != 3)
        return false;
    const long base = r.number(0, 8);
    int p = 0;
    int d = 0;
    if (base < 3000001)
        return false; // no range of AP starts below 03000001
    if (base <= 3017000) {
        p = 5;
        d = 0;
    } else if (base <= 3019022) {
        p = 9;
        d = 1;
    }
    const int x = 11 - (p + descending(r, 0, 8, 9)) % 11;
    return r[8] == (x == 10 ? 0 : x == 11 ? d : x);
}

// AM keeps "11 - sum" for sums below 11, so an all-zero number has no valid digit.
bool checkAM(const Registration& r) {
    if (r.size != 9)
        return false;
    const int sum = descending(r, 0, 8, 9);
    return r[8] == (sum < 11 ? 11 - sum : mod11(sum));
}

// BA computes the last digit first and feeds it into the other; the modulus (10 or 11) is chosen by the
// first digit of 8-digit registrations and by the second of 9-digit ones.
bool checkBA(const Registration& r) {
    if (r.size != 8 && r.size != 9)
        return false;
    const std::size_t base = r.size - 2;
    const int selector = r.size == 8 ? r[0] : r[1];
    const bool modulus10 = selector <= 5 || selector == 8;
    const auto checkDigit = [modulus10](int sum) { return modulus10 ? (10 - sum % 10) % 10 : mod11(sum); };
    const int last = r[r.size - 1];
    const int first = r[r.size - 2];
    const int top = static_cast<int>(base) + 1;
    return last == checkDigit(descending(r, 0, base, top)) &&
           first == checkDigit(descending(r, 0, base, top + 1) + last * 2);
}

bool checkDF(const Registration& r) {
    return r.size == 13 && (r.prefix() == 7 || r.prefix() == 8) &&
           r[11] == mod11(weighted(r, 0, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           r[12] == mod11(weighted(r, 0, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool checkGO(const Registration& r) {
    if (r.size != 9)
        return false;
    const int prefix = r.prefix();
    if (prefix != 10 && prefix != 11 && prefix != 15 && (prefix < 20 || prefix > 29))
        return false;
    const long base = r.number(0, 8);
    if (base == 11094402) // issued with either digit, as the state notes
        return r[8] == 0 || r[8] == 1;
    const int rest = descending(r, 0, 8, 9) % 11;
    int expected = 11 - rest;
    if (rest == 0)
        expected = 0;
    else if (rest == 1)
        expected = base >= 10103105 && base <= 10119997 ? 1 : 0;
    return r[8] == expected;
}

bool checkMA(const Registration& r) {
    return r.prefix() == 12 && nineDigitsMod11(r);
}

bool checkMS(const Registration& r) {
    return (r.prefix() == 28 || r.prefix() == 50) && nineDigitsMod11(r);
}

// MT's 11 digits are often written without their leading zeros.
bool checkMT(const Registration& r) {
    if (r.size < 9 || r.size > 11)
        return false;
    Registration padded;
    padded.size = 11;
    for (std::size_t i = 0; i < r.size; ++i)
        padded.digit[11 - r.size + i] = r[i];
    return padded[10] == mod11(weighted(padded, 0, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// MG's first digit: a 0 goes after the 3-digit municipality code, weights 1,2,1,2..., and the digits of
// the products (not the products) are summed, up to the next multiple of 10.
bool checkMG(const Registration& r) {
    if (r.size != 13)
        return false;
    std::array<int, 12> expanded{r[0], r[1], r[2], 0, r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10]};
    int sum = 0;
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        const int product = expanded[i] * (i % 2 == 0 ? 1 : 2);
        sum += product / 10 + product % 10;
    }
    return r[11] == (10 - sum % 10) % 10 &&
           r[12] == mod11(weighted(r, 0, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool checkPA(const Registration& r) {
    return (r.prefix() == 15 || (r.prefix() >= 75 && r.prefix() <= 79)) && nineDigitsMod11(r);
}

bool checkPR(const Registration& r) {
    return r.size == 10 && r[8] == mod11(weighted(r, 0, {3, 2, 7, 6, 5, 4, 3, 2})) &&
           r[9] == mod11(weighted(r, 0, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
}

// PE: 9 digits (e-Fisco) with two check digits, or the old 14-digit CACEPE number with one.
bool checkPE(const Registration& r) {
    if (r.size == 9)
        return r[7] == mod11(descending(r, 0, 7, 8)) && r[8] == mod11(descending(r, 0, 8, 9));
    if (r.size == 14) {
        const int d = 11 - weighted(r, 0, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        return r[13] == (d > 9 ? d - 10 : d);
    }
    return false;
}

bool checkRJ(const Registration& r) {
    return r.size == 8 && r[7] == mod11(weighted(r, 0, {2, 7, 6, 5, 4, 3, 2}));
}

bool checkRN(const Registration& r) {
    if ((r.size != 9 && r.size != 10) || r.prefix() != 20)
        return false;
    const std::size_t base = r.size - 1;
    return r[base] == descending(r, 0, base, static_cast<int>(base) + 1) * 10 % 11 % 10;
}

bool checkRS(const Registration& r) {
    return r.size == 10 && r[9] == mod11(weighted(r, 0, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// RO: 14 digits since 2000; the older 9-digit number checks only the company digits after the
// 3-digit municipality code. Both map 10 and 11 to 0 and 1.
bool checkRO(const Registration& r) {
    int d = 0;
    if (r.size == 14)
        d = 11 - weighted(r, 0, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    else if (r.size == 9)
        d = 11 - weighted(r, 3, {6, 5, 4, 3, 2}) % 11;
    else
        return false;
    return r[r.size - 1] == (d >= 10 ? d - 10 : d);
}

bool checkRR(const Registration& r) {
    return r.size == 9 && r.prefix() == 24 && r[8] == weighted(r, 0, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

// SP: industry and commerce have 12 digits with check digits at positions 9 and 12; the rural
// producer form P0MMMSSSSD000 has one, at position 9 of its digits, and always a 0 after the 'P'.
bool checkSP(const Registration& r) {
    if (r.size != 12)
        return false;
    const auto spDigit = [](int sum) { return sum % 11 % 10; };
    if (r[8] != spDigit(weighted(r, 0, {1, 3, 4, 5, 6, 7, 8, 10})))
        return false;
    if (r.producer)
        return r[0] == 0;
    return r[11] == spDigit(weighted(r, 0, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// TO: 9 digits now; the old 11-digit number carries the company type in digits 3-4, left out of the sum.
bool checkTO(const Registration& r) {
    if (r.size == 9)
        return nineDigitsMod11(r);
    if (r.size != 11)
        return false;
    const int type = r[2] * 10 + r[3];
    if (type != 1 && type != 2 && type != 3 && type != 99)
        return false;
    const int sum = r[0] * 9 + r[1] * 8 + descending(r, 4, 6, 7);
    return r[10] == mod11(sum);
}

struct State {
    char code[3];
    bool (*check)(const Registration&);
    bool producerForm = false; // only SP writes a 'P' before the digits
};

constexpr std::array<State, 27> states{{
    {"AC", checkAC},         {"AL", checkAL},         {"AM", checkAM},         {"AP", checkAP},
    {"BA", checkBA},         {"CE", nineDigitsMod11}, {"DF", checkDF},         {"ES", nineDigitsMod11},
    {"GO", checkGO},         {"MA", checkMA},         {"MG", checkMG},         {"MS", checkMS},
    {"MT", checkMT},         {"PA", checkPA},         {"PB", nineDigitsMod11}, {"PE", checkPE},
    {"PI", nineDigitsMod11}, {"PR", checkPR},         {"RJ", checkRJ},         {"RN", checkRN},
    {"RO", checkRO},         {"RR", checkRR},         {"RS", checkRS},         {"SC", nineDigitsMod11},
    {"SE", nineDigitsMod11}, {"SP", checkSP, true},   {"TO", checkTO},
}};

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

const State* findState(const char* uf) {
    if (uf[0] == '\0' || uf[1] == '\0' || uf[2] != '\0')
        return nullptr;
    for (const State& state : states)
        if (upper(uf[0]) == state.code[0] && upper(uf[1]) == state.code[1])
            return &state;
    return nullptr;
}

} // namespace

// 1: invalid, 0: valid.
extern "C" __attribute__((visibility("default"))) int ConsisteInscricaoEstadual(const char* inscricao,
                                                                                const char* uf) {
    if (inscricao == nullptr || uf == nullptr)
        return 1;
    const State* state = findState(uf);
    Registration registration;
    if (state == nullptr || !parse(inscricao, registration))
        return 1;
    if (registration.producer && !state->producerForm)
        return 1;
    return state->check(registration) ? 0 : 1;
}
