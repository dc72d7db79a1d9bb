"""Game mode 1, the test drive: the level run then switches nothing on and removes nothing, so the
scene as it is held is a free drive with the first bus on open ground, followed by the driving
camera, with the driving controls and a home button on. A level's intro switches these parts
off, so a level run (game mode 0) starts as before."""

from .buses import resting_axle_height
from .guidance import square_watch
from .objects import comp, look, obj

TEST_DRIVE_BUS = "/Buses/CityBus"
GROUND = "/TestDriveGround"
SIZE = 400  # metres square, level and empty
TEST_DRIVE_PARTS = (GROUND, "/DrivingCamera", "/Canvas/GameplayBtns",
                    "/Canvas/HUD/TestDriveHomeButton")


def test_drive_spawn(bus):
    return [0, resting_axle_height(bus), 0]


def test_drive_ground():
    return obj("TestDriveGround", comp("BoxCollider", size=[SIZE, 1, SIZE]),
               look("Dirt", [0.55, 0.45, 0.3]), square_watch(SIZE),
               comp("TestDriveBus", heldBus=TEST_DRIVE_BUS, drivingCamera="/DrivingCamera"),
               position=[0, -0.5, 0])
