/*
 * These tests read SoundFont 2 bank layouts from bytes in memory: a generated sine bank, copies
 * damaged in one place, and the bank that a TInstrumentView puts together. LayoutOf parses through
 * a memory stream, and ReasonFor turns a BankError into its message, or "no error" when parsing
 * succeeds. WithChunk swaps one chunk's data and keeps the enclosing RIFF and pdta list sizes
 * consistent, so that each damaged case breaks only the rule it tests. ViewBytes joins a view's
 * pieces from the file or from the view's own bytes, so the result can be parsed again and
 * compared with the source.
 */
#include "sound/BankLayout.h"
#include "sound/InstrumentView.h"
#include "support/SineBank.h"
#include "wavesets/LittleEndian.h"
#include "wavesets/MemoryStream.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TBankLayout LayoutOf(const std::string& bytes) {
    TMemoryStream stream(bytes);
    return ReadBankLayout(stream);
}

std::string ReasonFor(const std::string& bytes) {
    try {
        LayoutOf(bytes);
    } catch (const BankError& error) {
        return error.what();
    }
    return "no error";
}

// The bytes of `bank` with the data of the preset-data chunk `id` replaced.
std::string WithChunk(std::string bank, const std::string& id, const std::string& data) {
    // The first occurrence of the id is taken as the chunk's header: its size is the little-endian
    // word after the four id bytes, and header plus data (8 + size bytes) are replaced.
    const std::size_t at = bank.find(id);
    const std::uint32_t size =
        LoadU32(reinterpret_cast<const unsigned char*>(bank.data()) + at + 4);
    bank.replace(at, 8 + size, Chunk(id, data));
    // The lists around it grow or shrink with it.
    const auto delta = static_cast<std::int64_t>(data.size()) - size;
    // Offset 0 is the RIFF header, and pdta's list header starts 8 bytes before its form type.
    // Both size fields move by delta: 66 bytes of data replaced by 44 gives -22 in each.
    for (const std::size_t list : {std::size_t{0}, bank.find("pdta") - 8}) {
        const std::uint32_t old =
            LoadU32(reinterpret_cast<const unsigned char*>(bank.data()) + list + 4);
        bank.replace(list + 4, 4, U32(static_cast<std::uint32_t>(old + delta)));
    }
    return bank;
}

// The view's bytes, put together from its pieces.
std::string ViewBytes(const TInstrumentView& view, const std::string& file) {
    std::string bytes;
    for (const TInstrumentView::Piece& piece : view.Pieces()) {
        // Source is an offset into whichever string the piece comes from, the file's bytes or the
        // view's own.
        const std::string& from = piece.FromFile ? file : view.Own();
        bytes += from.substr(static_cast<std::size_t>(piece.Source),
                             static_cast<std::size_t>(piece.Length));
    }
    return bytes;
}

} // namespace

TEST(BankLayout, FindsTheInstrumentsByName) {
    const TBankLayout layout = LayoutOf(sine_bank::Bytes());
    ASSERT_EQ(layout.InstrumentCount(), 3U);
    EXPECT_EQ(layout.InstrumentName(1), "TunedSine");
    // Names match case-sensitively, and the closing EOI record is not counted as an instrument.
    EXPECT_EQ(layout.InstrumentIndexOf("Orphan"), 2);
    EXPECT_EQ(layout.InstrumentIndexOf("orphan"), -1);
    EXPECT_EQ(layout.InstrumentIndexOf("EOI"), -1);
}

TEST(BankLayout, DamagedBanksGiveAReason) {
    const std::string bank = sine_bank::Bytes();
    // Renaming the chunk id leaves the sizes intact, so only the named chunk goes missing.
    const std::string noIbag = [&] {
        std::string bytes = bank;
        bytes.replace(bytes.find("ibag"), 4, "xbag");
        return bytes;
    }();
    const std::string noPdta = [&] {
        std::string bytes = bank;
        bytes.replace(bytes.find("pdta"), 4, "xdta");
        return bytes;
    }();
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty file", "", "not a SoundFont 2 bank"},
        {"another RIFF file", List("RIFF", "WAVE", Chunk("data", "xx")), "not a SoundFont 2 bank"},
        {"cut short", bank.substr(0, bank.size() - 100), "cut short"},
        {"no preset data", noPdta, "no preset data"},
        {"a hydra chunk missing", noIbag, "no \"ibag\" chunk"},
        {"records cut", WithChunk(bank, "inst", InstRecord("Sine") + "abcd"), "whole records"},
        {"an empty chunk", WithChunk(bank, "imod", ""), "\"imod\" chunk is empty"},
        {"only the closing record", WithChunk(bank, "inst", InstRecord("EOI")), "no instruments"},
        {"zones past the bags",
         WithChunk(bank, "inst", InstRecord("Sine", 0) + InstRecord("EOI", 40)),
         "\"inst\" chunk points past its \"ibag\" chunk"},
        {"generators past their chunk",
         WithChunk(bank, "ibag", U32(0) + U32(0) + U32(0) + std::string("\x30\0\0\0", 4)),
         "\"ibag\" chunk points past its \"igen\" chunk"},
        {"a chunk past its list",
         WithChunk(bank, "shdr", std::string(46, '\0')).replace(bank.find("shdr") + 4, 4, U32(999)),
         "runs past the end"},
    };
    for (const auto& c : cases) {
        // ReasonFor runs a second time only to show the actual message when the expected text is
        // absent.
        EXPECT_NE(ReasonFor(c.bytes).find(c.reason), std::string::npos)
            << c.what << ": " << ReasonFor(c.bytes);
    }
}

TEST(BankLayout, RefusesMoreInstrumentsThanPresetsCanNumber) {
    const std::string bank = sine_bank::Bytes();
    std::string inst;
    // The inclusive bound makes one more instrument than the limit, each with bag index 0, plus
    // the closing record.
    for (std::size_t i = 0; i <= MaxPlayableInstruments; ++i) {
        const std::string name = std::to_string(i);
        inst += InstRecord(name, 0);
    }
    inst += InstRecord("EOI", 0);
    EXPECT_NE(ReasonFor(WithChunk(bank, "inst", inst)).find("16385 instruments; at most 16384"),
              std::string::npos);
}

TEST(InstrumentView, EachPresetIsOneInstrumentAsItIs) {
    const std::string bank = sine_bank::Bytes(200);
    const TBankLayout layout = LayoutOf(bank);
    const TInstrumentView view("bank.sf2", layout);
    const std::string bytes = ViewBytes(view, bank);
    ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), view.Size());

    // The view is a bank of its own, with the same instruments, zones and samples, and
    // the same information and sample lists, byte for byte.
    const TBankLayout seen = LayoutOf(bytes);
    // Only the preset chunks (phdr, pbag, pmod, pgen) are built anew by the view; the chunks
    // listed here must come through unchanged.
    for (const HydraChunk kept : {HydraChunk::inst, HydraChunk::ibag, HydraChunk::imod,
                                  HydraChunk::igen, HydraChunk::shdr}) {
        EXPECT_EQ(seen.Hydra[static_cast<std::size_t>(kept)],
                  layout.Hydra[static_cast<std::size_t>(kept)]);
    }
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(seen.SampleData.Start),
                           static_cast<std::size_t>(seen.SampleData.Length)),
              bank.substr(static_cast<std::size_t>(layout.SampleData.Start),
                          static_cast<std::size_t>(layout.SampleData.Length)));
    // Instrument 130 is program 2 of bank 1, one zone naming it, and nothing else.
    const std::string& phdr = seen.Hydra[static_cast<std::size_t>(HydraChunk::phdr)];
    // phdr records are 38 bytes each, and 201 of them are expected here.
    ASSERT_EQ(phdr.size(), 201U * 38);
    // Record 130 starts at byte 130 * 38 = 4940. Per the comment above, 130 maps to program 130 %
    // 128 = 2 of bank 130 / 128 = 1, and its bag index is 130, one bag per preset.
    const auto* preset = reinterpret_cast<const unsigned char*>(phdr.data()) + 130 * 38;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(preset), 8), std::string("Extra130"));
    EXPECT_EQ(LoadU16(preset + 20), 2);
    EXPECT_EQ(LoadU16(preset + 22), 1);
    EXPECT_EQ(LoadU16(preset + 24), 130);
    const std::string& pgen = seen.Hydra[static_cast<std::size_t>(HydraChunk::pgen)];
    // pgen records are 4 bytes, so record 130 starts at byte 520; generator 41 is SoundFont's
    // instrument generator, and its amount 130 names instrument 130.
    const auto* generator = reinterpret_cast<const unsigned char*>(pgen.data()) + 130 * 4;
    EXPECT_EQ(LoadU16(generator), 41);
    EXPECT_EQ(LoadU16(generator + 2), 130);
    // pmod holds one 10-byte record of zeros, the closing record, so no preset carries a
    // modulator.
    EXPECT_EQ(seen.Hydra[static_cast<std::size_t>(HydraChunk::pmod)], std::string(10, '\0'));
}
