/*
 * Builds the byte image of a SoundFont bank that plays each instrument through a preset made for
 * it. InstrumentPresetData writes new preset chunks, one preset per instrument, each with a single
 * zone whose only generator names that instrument, and copies the instrument, zone and
 * sample-header chunks from the layout. The constructor then lays out four contiguous pieces: the
 * RIFF header and the INFO list, sample data and new "pdta" list that follow it. A reader can map
 * any offset of the view to bytes in the bank's file or in own_.
 */
#include "sound/InstrumentView.h"

#include "wavesets/LittleEndian.h"

#include <array>

namespace {

// A RIFF chunk is its four-byte id, a 32-bit little-endian size of the data alone, then the data.
void AppendChunk(std::string& bytes, std::string_view id, const std::string& data) {
    bytes.append(id);
    AppendU32(bytes, static_cast<std::uint32_t>(data.size()));
    bytes += data;
}

// A 38-byte preset header; the name is cut or padded with zero bytes to 20.
void AppendPresetHeader(std::string& bytes, std::string_view name, std::uint32_t program,
                        std::uint32_t bank, std::uint32_t bag) {
    std::string field(name.substr(0, 20));
    field.resize(20, '\0');
    bytes += field;
    AppendU16(bytes, program);
    AppendU16(bytes, bank);
    AppendU16(bytes, bag);
    AppendU32(bytes, 0); // library
    AppendU32(bytes, 0); // genre
    AppendU32(bytes, 0); // morphology
}

constexpr std::uint16_t InstrumentGenerator = 41;

} // namespace

std::string InstrumentPresetData(const TBankLayout& layout) {
    const std::size_t count = layout.InstrumentCount();
    std::string phdr;
    std::string pbag;
    std::string pgen;
    // 38 bytes per preset header, plus one for the closing "EOP" record.
    phdr.reserve((count + 1) * 38);
    for (std::size_t i = 0; i < count; ++i) {
        // Preset i uses bag i because every preset has exactly one zone; instrument 130, for
        // example, becomes bank 1, program 2.
        AppendPresetHeader(phdr, layout.InstrumentName(i), static_cast<std::uint32_t>(i % 128),
                           static_cast<std::uint32_t>(i / 128), static_cast<std::uint32_t>(i));
        // Zone i has generator i and no modulator.
        AppendU16(pbag, static_cast<std::uint32_t>(i));
        AppendU16(pbag, 0);
        AppendU16(pgen, InstrumentGenerator);
        AppendU16(pgen, static_cast<std::uint32_t>(i));
    }
    // The closing record's bag index `count` ends the last preset's zone range, and pbag and pgen
    // get matching closing entries.
    AppendPresetHeader(phdr, "EOP", 0, 0, static_cast<std::uint32_t>(count));
    AppendU16(pbag, static_cast<std::uint32_t>(count));
    AppendU16(pbag, 0);
    // The closing generator record is four zero bytes.
    AppendU32(pgen, 0);
    // No zone has a modulator, so pmod holds only its closing 10-byte record of zeros.
    const std::string pmod(10, '\0');

    std::string children;
    AppendChunk(children, "phdr", phdr);
    AppendChunk(children, "pbag", pbag);
    AppendChunk(children, "pmod", pmod);
    AppendChunk(children, "pgen", pgen);
    // The instrument-level and sample-header chunks follow the four preset chunks in this order,
    // byte for byte as the bank has them.
    for (const HydraChunk kept : {HydraChunk::inst, HydraChunk::ibag, HydraChunk::imod,
                                  HydraChunk::igen, HydraChunk::shdr}) {
        const auto index = static_cast<std::size_t>(kept);
        AppendChunk(children, HydraChunkIds[index], layout.Hydra[index]);
    }
    std::string list = "LIST";
    // The list's size counts the four bytes of "pdta" as well as the children.
    AppendU32(list, static_cast<std::uint32_t>(children.size() + 4));
    list += "pdta";
    list += children;
    return list;
}

TInstrumentView::TInstrumentView(std::filesystem::path file, const TBankLayout& layout)
    : file_(std::move(file)) {
    const std::string pdta = InstrumentPresetData(layout);
    // The RIFF size excludes "RIFF" and the size field itself, so it counts "sfbk" (4) and the
    // three parts after it.
    const std::int64_t body =
        4 + layout.Info.Length + layout.SampleData.Length + static_cast<std::int64_t>(pdta.size());
    own_ = "RIFF";
    AppendU32(own_, static_cast<std::uint32_t>(body));
    own_ += "sfbk";
    // header is 12 bytes ("RIFF", size, "sfbk"), and pdta begins right there in own_, which is why
    // the last piece's source is header.
    const auto header = static_cast<std::int64_t>(own_.size());
    own_ += pdta;
    // Each piece starts where the previous one ended, so Size() is the last piece's start plus its
    // length.
    std::int64_t at = 0;
    pieces_.push_back({at, header, false, 0});
    at += header;
    pieces_.push_back({at, layout.Info.Length, true, layout.Info.Start});
    at += layout.Info.Length;
    pieces_.push_back({at, layout.SampleData.Length, true, layout.SampleData.Start});
    at += layout.SampleData.Length;
    pieces_.push_back({at, static_cast<std::int64_t>(pdta.size()), false, header});
}

std::int64_t TInstrumentView::Size() const {
    return pieces_.back().Start + pieces_.back().Length;
}
