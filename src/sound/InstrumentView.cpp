#include "sound/InstrumentView.h"

#include "wavesets/LittleEndian.h"

#include <array>

namespace {

void Append16(std::string& bytes, std::uint32_t value) {
    std::array<unsigned char, 2> word{};
    StoreU16(word.data(), static_cast<std::uint16_t>(value));
    bytes.append(reinterpret_cast<const char*>(word.data()), word.size());
}

void Append32(std::string& bytes, std::uint32_t value) {
    std::array<unsigned char, 4> word{};
    StoreU32(word.data(), value);
    bytes.append(reinterpret_cast<const char*>(word.data()), word.size());
}

void AppendChunk(std::string& bytes, std::string_view id, const std::string& data) {
    bytes.append(id);
    Append32(bytes, static_cast<std::uint32_t>(data.size()));
    bytes += data;
}

// A 38-byte preset header; the name is cut or padded with zero bytes to 20.
void AppendPresetHeader(std::string& bytes, std::string_view name, std::uint32_t program,
                        std::uint32_t bank, std::uint32_t bag) {
    std::string field(name.substr(0, 20));
    field.resize(20, '\0');
    bytes += field;
    Append16(bytes, program);
    Append16(bytes, bank);
    Append16(bytes, bag);
    Append32(bytes, 0); // library
    Append32(bytes, 0); // genre
    Append32(bytes, 0); // morphology
}

constexpr std::uint16_t InstrumentGenerator = 41;

} // namespace

std::string InstrumentPresetData(const TBankLayout& layout) {
    const std::size_t count = layout.InstrumentCount();
    std::string phdr;
    std::string pbag;
    std::string pgen;
    phdr.reserve((count + 1) * 38);
    for (std::size_t i = 0; i < count; ++i) {
        AppendPresetHeader(phdr, layout.InstrumentName(i), static_cast<std::uint32_t>(i % 128),
                           static_cast<std::uint32_t>(i / 128), static_cast<std::uint32_t>(i));
        // Zone i has generator i and no modulator.
        Append16(pbag, static_cast<std::uint32_t>(i));
        Append16(pbag, 0);
        Append16(pgen, InstrumentGenerator);
        Append16(pgen, static_cast<std::uint32_t>(i));
    }
    AppendPresetHeader(phdr, "EOP", 0, 0, static_cast<std::uint32_t>(count));
    Append16(pbag, static_cast<std::uint32_t>(count));
    Append16(pbag, 0);
    Append32(pgen, 0);
    const std::string pmod(10, '\0');

    std::string children;
    AppendChunk(children, "phdr", phdr);
    AppendChunk(children, "pbag", pbag);
    AppendChunk(children, "pmod", pmod);
    AppendChunk(children, "pgen", pgen);
    for (const HydraChunk kept : {HydraChunk::inst, HydraChunk::ibag, HydraChunk::imod,
                                  HydraChunk::igen, HydraChunk::shdr}) {
        const auto index = static_cast<std::size_t>(kept);
        AppendChunk(children, HydraChunkIds[index], layout.Hydra[index]);
    }
    std::string list = "LIST";
    Append32(list, static_cast<std::uint32_t>(children.size() + 4));
    list += "pdta";
    list += children;
    return list;
}

TInstrumentView::TInstrumentView(std::filesystem::path file, const TBankLayout& layout)
    : file_(std::move(file)) {
    const std::string pdta = InstrumentPresetData(layout);
    const std::int64_t body =
        4 + layout.Info.Length + layout.SampleData.Length + static_cast<std::int64_t>(pdta.size());
    own_ = "RIFF";
    Append32(own_, static_cast<std::uint32_t>(body));
    own_ += "sfbk";
    const auto header = static_cast<std::int64_t>(own_.size());
    own_ += pdta;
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
