// Cameras as data: the far plane and the per-layer cull distances, from code and from scene
// files.

#include "engine/render/camera.h"
#include "engine/scene/scene_file.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

using Table = std::array<float, LayerCullDistances::kLayerCount>;

// Writes the table as a JSON list. std::to_string gives six decimals, as in 310.000000, which is
// exact for the whole numbers used here.
std::string listOf(const Table& table) {
    std::string text = "[";
    for (size_t i = 0; i < table.size(); ++i)
        text += (i ? ", " : "") + std::to_string(table[i]);
    return text + "]";
}

class CameraTest : public RuntimeTest {
  protected:
    // The text is pasted right after the type, so it must begin with a comma unless it is empty.
    SceneFileResult parseCamera(const std::string& fields) {
        return parseSceneText(
            runtime,
            R"({"objects": [{"name": "Cam", "components": [{"type": "Camera")" + fields + "}]}]}",
            "view.json", "View");
    }
    Camera& camera() { return runtime.createObject("Cam").addComponent<Camera>(); }
};

TEST_F(CameraTest, ANewCameraDrawsEveryLayerToTheFarPlane) {
    Camera& cam = camera();
    EXPECT_EQ(cam.farClipPlane, 1000);
    EXPECT_EQ(cam.nearClipPlane, 0.3f);
    EXPECT_EQ(cam.fieldOfView, 60);
    for (int layer = 0; layer < 32; ++layer) {
        // Zero means that the layer has no distance of its own, so cullDistance() answers with the
        // far plane, 1000.
        EXPECT_EQ(cam.layerCullDistances()[size_t(layer)], 0);
        EXPECT_EQ(cam.cullDistance(layer), 1000);
    }
}

struct CullCase {
    int layer;
    float expected;
};

class CullDistance : public CameraTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullDistance, IsTheLayersOwnWhenSetAndNearerThanTheFarPlane) {
    Camera& cam = camera();
    Table table{};
    table[3] = 170;
    table[6] = 200;
    table[9] = 900;  // beyond the far plane below
    cam.setLayerCullDistances(table);
    // Set after the table on purpose: the limit must be applied when the distance is asked for.
    // Layer 9 then gives 500, the nearer of 900 and 500.
    cam.farClipPlane = 500;
    EXPECT_EQ(cam.cullDistance(GetParam().layer), GetParam().expected);
}

// Layers -1 and 32 lie just outside the table and must give the far plane instead of an
// out-of-range read.
INSTANTIATE_TEST_SUITE_P(Cases, CullDistance,
                         ::testing::Values(CullCase{3, 170}, CullCase{6, 200}, CullCase{0, 500},
                                           CullCase{31, 500}, CullCase{9, 500}, CullCase{-1, 500},
                                           CullCase{32, 500}));

TEST_F(CameraTest, ASceneFileSetsTheFarPlaneAndAllThirtyTwoDistances) {
    Table table{};
    // Each layer gets a different value, from 0 to 310, so a shifted or swapped entry would show.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = float(i) * 10;
    SceneFileResult result = parseCamera(R"(, "farClipPlane": 10, "nearClipPlane": 0.1,
        "fieldOfView": 45, "depth": 2, "layerCullDistances": )" +
                                         listOf(table));
    ASSERT_TRUE(result.scene) << result.error;
    const Camera* cam = result.scene->find("/Cam")->getComponent<Camera>();
    EXPECT_EQ(cam->farClipPlane, 10);
    EXPECT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_EQ(cam->fieldOfView, 45);
    EXPECT_EQ(cam->depth, 2);
    // The far plane is 10, yet distances up to 310 are kept as written; the table itself isn't cut
    // to the far plane.
    EXPECT_EQ(cam->layerCullDistances(), table);

    const Json read = registry().find("Camera")->field("layerCullDistances")->read(*cam);
    ASSERT_EQ(read.size(), 32u);
    EXPECT_EQ(read[31], Json(310.0));
}

struct BadTable {
    const char* name;
    // A std::string because most values are built by withEntry(), while the other members are
    // literals.
    std::string value;
    const char* error;
};

class CameraBadSceneText : public CameraTest, public ::testing::WithParamInterface<BadTable> {};

// The scene must be absent and the message must match in full, including the file, object and
// field in front.
TEST_P(CameraBadSceneText, IsRefusedWithTheReason) {
    SceneFileResult result = parseCamera(", \"layerCullDistances\": " + GetParam().value);
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_EQ(result.error,
              std::string("view.json: /Cam: Camera.layerCullDistances: ") + GetParam().error);
}

// Puts entry at index and zeros elsewhere, so just one value can be at fault. When the entry is
// "0" only count matters, which gives the lists of wrong length.
std::string withEntry(size_t index, const std::string& entry, size_t count = 32) {
    std::string text = "[";
    for (size_t i = 0; i < count; ++i)
        text += (i ? ", " : "") + (i == index ? entry : "0");
    return text + "]";
}

// 31 and 33 sit on either side of the required 32, so both a short and a long list are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraBadSceneText,
    ::testing::Values(
        BadTable{"TooFew", withEntry(0, "0", 31), "expected 32 distances, one per layer, got 31"},
        BadTable{"TooMany", withEntry(0, "0", 33), "expected 32 distances, one per layer, got 33"},
        BadTable{"Negative", withEntry(6, "-200"),
                 "[6]: a distance can't be negative (0 means the far clipping plane)"},
        BadTable{"Text", withEntry(3, "\"far\""), "[3]: expected a number, got a text"},
        BadTable{"NotAList", "170",
                 "expected a list of 32 distances, one per layer, got an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
