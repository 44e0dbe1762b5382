#include "sound/BankLayout.h"

#include "wavesets/Errors.h"
#include "wavesets/LittleEndian.h"
#include "wavesets/chunk.h"

#include <algorithm>
#include <optional>

namespace {

// The size of one record of each chunk, by HydraChunk.
constexpr std::array<std::size_t, HydraChunkCount> RecordSizes = {38, 4, 10, 4, 22, 4, 10, 4, 46};

std::size_t Index(HydraChunk chunk) {
    return static_cast<std::size_t>(chunk);
}

std::string Quoted(std::string_view id) {
    // Built step by step: g++ -O3 warns of an overlap that a sum of temporaries cannot have.
    std::string quoted(1, '"');
    quoted += id;
    quoted += '"';
    return quoted;
}

// The children of the list chunk at `list`, each once, and never a byte past the
// list's own end (which lies within the stream).
template <typename Visit>
void ForEachChild(TStream& stream, const TChunk& list, std::int64_t listEnd, Visit visit) {
    std::int64_t position = list.DataStart;
    while (position + 8 <= listEnd) {
        TChunk child;
        child.ReadHeader(&stream, static_cast<std::int32_t>(position));
        const std::int64_t end = position + 8 + std::int64_t{child.Size};
        if (end > listEnd) {
            throw BankError(
                "its " + Quoted(child.Id) + " chunk runs past the end of the " +
                (list.Id == "RIFF" ? std::string("file") : Quoted(list.FormType) + " list"));
        }
        visit(child, end);
        // Chunks start on even positions; the pad byte of an odd size is skipped.
        position = end + (end % 2);
    }
}

std::string ReadData(TStream& stream, const TChunk& chunk) {
    // The size was checked against the list, which lies within the stream.
    std::string data(chunk.Size, '\0');
    stream.Seek(chunk.DataStart, TSeekOrigin::Beginning);
    stream.ReadBuffer(data.data(), static_cast<std::int32_t>(chunk.Size));
    return data;
}

std::uint16_t Word(const std::string& data, std::size_t offset) {
    return LoadU16(reinterpret_cast<const unsigned char*>(data.data()) + offset);
}

// The records of `chunk` point into `target` by a 16-bit index at `field`: each no
// smaller than the one before and none past the target's last record.
void CheckIndices(const TBankLayout& layout, HydraChunk chunk, std::size_t field,
                  HydraChunk target) {
    const std::string& data = layout.Hydra[Index(chunk)];
    const std::size_t size = RecordSizes[Index(chunk)];
    const std::size_t targets = layout.Hydra[Index(target)].size() / RecordSizes[Index(target)];
    std::size_t previous = 0;
    for (std::size_t offset = 0; offset + size <= data.size(); offset += size) {
        const std::size_t index = Word(data, offset + field);
        if (index < previous || index >= targets) {
            throw BankError("its " + Quoted(HydraChunkIds[Index(chunk)]) +
                            " chunk points past its " + Quoted(HydraChunkIds[Index(target)]) +
                            " chunk");
        }
        previous = index;
    }
}

} // namespace

std::size_t TBankLayout::InstrumentCount() const {
    const std::size_t records = Hydra[Index(HydraChunk::inst)].size() / 22;
    return records == 0 ? 0 : records - 1;
}

std::string_view TBankLayout::InstrumentName(std::size_t index) const {
    const std::string_view name(Hydra[Index(HydraChunk::inst)].data() + index * 22, 20);
    return name.substr(0, name.find('\0'));
}

std::int64_t TBankLayout::InstrumentIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < InstrumentCount(); ++i) {
        if (InstrumentName(i) == name) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

TBankLayout ReadBankLayout(TStream& stream) try {
    TChunk root;
    if (stream.Size() < 12) {
        throw BankError("it is not a SoundFont 2 bank");
    }
    root.ReadHeader(&stream, 0);
    if (root.Id != "RIFF" || root.FormType != "sfbk") {
        throw BankError("it is not a SoundFont 2 bank");
    }
    const std::int64_t rootEnd = 8 + std::int64_t{root.Size};
    if (rootEnd > stream.Size()) {
        throw BankError("it is cut short");
    }
    TBankLayout layout;
    std::optional<TChunk> pdta;
    std::int64_t pdtaEnd = 0;
    ForEachChild(stream, root, rootEnd, [&](const TChunk& child, std::int64_t end) {
        if (child.Id != "LIST") {
            return;
        }
        // With its pad byte, if any: what follows it in the view starts where RIFF
        // chunks start.
        const std::int64_t padded = end + (end % 2 != 0 && end < rootEnd ? 1 : 0);
        const TFileRange range{child.Position, padded - child.Position};
        if (child.FormType == "INFO" && layout.Info.Length == 0) {
            layout.Info = range;
        } else if (child.FormType == "sdta" && layout.SampleData.Length == 0) {
            layout.SampleData = range;
        } else if (child.FormType == "pdta" && !pdta) {
            pdta.emplace();
            pdta->ReadHeader(&stream, child.Position);
            pdtaEnd = end;
        }
    });
    if (layout.Info.Length == 0) {
        throw BankError("it has no \"INFO\" list");
    }
    if (layout.SampleData.Length == 0) {
        throw BankError("it has no sample data (\"sdta\" list)");
    }
    if (!pdta) {
        throw BankError("it has no preset data (\"pdta\" list)");
    }
    std::array<bool, HydraChunkCount> found{};
    ForEachChild(stream, *pdta, pdtaEnd, [&](const TChunk& child, std::int64_t) {
        const auto id = std::find(HydraChunkIds.begin(), HydraChunkIds.end(), child.Id);
        const auto index = static_cast<std::size_t>(id - HydraChunkIds.begin());
        if (id != HydraChunkIds.end() && !found[index]) {
            found[index] = true;
            layout.Hydra[index] = ReadData(stream, child);
        }
    });
    for (std::size_t i = 0; i < HydraChunkCount; ++i) {
        const std::string id = Quoted(HydraChunkIds[i]);
        if (!found[i]) {
            throw BankError("its preset data has no " + id + " chunk");
        }
        if (layout.Hydra[i].size() % RecordSizes[i] != 0) {
            throw BankError("its " + id + " chunk does not hold whole records");
        }
        // Every chunk ends with a record that closes the one before it.
        if (layout.Hydra[i].empty()) {
            throw BankError("its " + id + " chunk is empty");
        }
    }
    if (layout.InstrumentCount() == 0) {
        throw BankError("it has no instruments");
    }
    if (layout.InstrumentCount() > MaxPlayableInstruments) {
        throw BankError("it has " + std::to_string(layout.InstrumentCount()) +
                        " instruments; at most " + std::to_string(MaxPlayableInstruments) +
                        " can be played");
    }
    // The instruments' zones, and the zones' generators and modulators, must lie within
    // their chunks: the player reads them by these indices.
    CheckIndices(layout, HydraChunk::inst, 20, HydraChunk::ibag);
    CheckIndices(layout, HydraChunk::ibag, 0, HydraChunk::igen);
    CheckIndices(layout, HydraChunk::ibag, 2, HydraChunk::imod);
    return layout;
} catch (const StreamReadError&) {
    throw BankError("it is cut short");
}
