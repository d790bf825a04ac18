// Load and save of a large sound set and of a tree of many small nodes, and the name lookup
// of the picture container.
#include "components/littleendian.h"
#include "components/objektcontainer.h"
#include "components/xml.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Twelve waves of about 850 KB each: a sound set of 10 MB.
void buildSoundSet(vk::TXML& store, std::int64_t)
{
    // The byte count is unused because this tree has one fixed size, which is why it is registered
    // with Arg(0).
    vk::TXMLNode* root = store.createRoot("xml");
    store.addElement(root, "KlangsetInfo");
    store.setProp(root, "KlangsetInfo.version", "2.0");
    for (int i = 0; i < 12; ++i) {
        const std::string element = "Klang" + std::to_string(i);
        store.addElement(root, element);
        // 10,485,760 / 12 rounds down to 873,813 bytes a wave, 10,485,756 in all.
        std::string wave(10 * 1024 * 1024 / 12, '\0');
        for (std::size_t k = 0; k < wave.size(); ++k)
            wave[k] = static_cast<char>(k * 7 + i);
        store.setBinaryProp(root, element + ".datei", vk::MemoryStream(std::move(wave)));
    }
}

// A root with n small child elements.
void buildSmallNodes(vk::TXML& store, std::int64_t n)
{
    vk::TXMLNode* root = store.createRoot("xml");
    for (std::int64_t i = 0; i < n; ++i)
        store.addElement(root, "file");
}

// The builder is a template argument, so one save body and one load body serve both tree shapes.
template <void (*Build)(vk::TXML&, std::int64_t)>
void BM_TreeSave(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tree");
    vk::TXML store;
    Build(store, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.saveToFile(path));
    // Throughput uses the size of the file that the last save left.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * QFileInfo(path).size());
}

template <void (*Build)(vk::TXML&, std::int64_t)>
void BM_TreeLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tree");
    {
        vk::TXML store;
        Build(store, state.range(0));
        store.saveToFile(path);
    }
    vk::TXML store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.loadFromFile(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * QFileInfo(path).size());
}

// Twice the nodes must cost about twice the time.
BENCHMARK(BM_TreeSave<buildSoundSet>)->Name("TreeSave/SoundSet10MB")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeLoad<buildSoundSet>)->Name("TreeLoad/SoundSet10MB")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeSave<buildSmallNodes>)->Name("TreeSave/SmallNodes")->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeLoad<buildSmallNodes>)->Name("TreeLoad/SmallNodes")->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The tree file's bytes alone, without the disk.
void BM_TreeSerialize(benchmark::State& state)
{
    vk::TXML store;
    buildSmallNodes(store, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.saveToBytes());
}
BENCHMARK(BM_TreeSerialize)->Name("TreeSerialize/SmallNodes")->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_TreeBuild(benchmark::State& state)
{
    for (auto _ : state) {
        vk::TXML store;
        buildSmallNodes(store, state.range(0));
    }
}
BENCHMARK(BM_TreeBuild)->Name("TreeBuild/SmallNodes")->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// 1,500 entries named like the flip frames, all pointing at one small picture.
std::string pictureContainer()
{
    // A 24 by 24 single-colour picture is encoded as BMP in memory, and every entry points at it.
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");

    std::string file;
    // The header is three little-endian 32-bit words: the entry count, the BMP's size, and a zero.
    vk::appendU32LE(file, 1500);
    vk::appendU32LE(file, static_cast<std::uint32_t>(bmp.size()));
    vk::appendU32LE(file, 0);
    for (int i = 1; i <= 1500; ++i) {
        std::string name = "letterani " + std::string(1, char('A' + i % 26)) + " " + std::to_string(i);
        // Each entry is 39 bytes: six zero bytes, the name's length, the name padded with zeros to
        // 20 bytes, and three zero words. The 1,500 entries end at byte 58,512, where the BMP
        // starts.
        file += std::string(6, '\0');
        file.push_back(static_cast<char>(name.size()));
        name.resize(20, '\0');
        file += name;
        vk::appendU32LE(file, 0);
        vk::appendU32LE(file, 0);
        vk::appendU32LE(file, 0);
    }
    return file + bmp.toStdString();
}

// 1500 % 26 is 18, so this is "letterani S 1500", the name written for the last entry.
const std::string lastPictureName = "letterani " + std::string(1, char('A' + 1500 % 26)) + " 1500";

const vk::tObjektContainer& loadedContainer()
{
    // The container is built on the first call and kept, so only the first timed iteration of
    // whichever benchmark runs first pays for the load.
    static const vk::tObjektContainer container = [] {
        vk::tObjektContainer c;
        c.loadFromBytes(pictureContainer(), "bench");
        return c;
    }();
    return container;
}

void BM_ContainerExists(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadedContainer().Exists(lastPictureName));
}
BENCHMARK(BM_ContainerExists)->Name("Container/Exists1500th");

void BM_ContainerGetBitmap(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadedContainer().GetBitmap(lastPictureName));
}
BENCHMARK(BM_ContainerGetBitmap)->Name("Container/GetBitmap1500th");

} // namespace

BENCHMARK_MAIN();
