#include "CarTable.h"

namespace dg::content {
namespace {

Color Rgb(int r, int g, int b) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

CarDef Car(std::string id, std::string name, std::string preset) {
    CarDef c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.preset = std::move(preset);
    c.rimColor = Rgb(200, 200, 205);
    c.caliperColor = Rgb(170, 20, 20);
    c.gearRatios = {3.4f, 2.3f, 1.7f, 1.3f, 1.05f, 0.88f};
    return c;
}

std::vector<CarDef> MakeCars() {
    std::vector<CarDef> cars;
    {
        CarDef c = Car("010", "KESTREL HATCH", "hatchback");
        c.price = 0;
        c.carLevel = 1;
        c.torque = 1250;
        c.topSpeed = 170;
        c.handling = 0.16f;
        c.gearDelay = 0.42f;
        c.offroad = 1.0f;
        c.weight = 1050;
        c.color = Rgb(236, 180, 20);
        c.rimID = "010";
        c.tireSizeID = "040";
        c.viewDistance = 5.6f;
        c.carType = "HATCHBACK";
        c.fuelType = "PETROL";
        c.cylinders = 4;
        c.engineFrequency = 58;
        c.pitchAtLevel0 = 1.55f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("020", "VIREO SEDAN", "sedan");
        c.price = 12000;
        c.carLevel = 1;
        c.torque = 1400;
        c.topSpeed = 185;
        c.handling = 0.18f;
        c.gearDelay = 0.4f;
        c.weight = 1300;
        c.color = Rgb(30, 70, 150);
        c.rimID = "020";
        c.tireSizeID = "040";
        c.viewDistance = 6.0f;
        c.carType = "SEDAN";
        c.fuelType = "PETROL";
        c.engineFrequency = 52;
        c.pointMultiplier = 1.05f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("030", "CARGO VAN", "van");
        c.price = 20000;
        c.carLevel = 2;
        c.torque = 1450;
        c.topSpeed = 165;
        c.handling = 0.12f;
        c.gearDelay = 0.48f;
        c.offroad = 1.3f;
        c.weight = 1750;
        c.color = Rgb(235, 235, 235);
        c.rimID = "100";
        c.tireSizeID = "060";
        c.viewDistance = 7.0f;
        c.carType = "VAN";
        c.fuelType = "DIESEL";
        c.engineFrequency = 44;
        c.pitchAtLevel0 = 1.4f;
        c.pointMultiplier = 1.1f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("040", "FALCO COUPE", "coupe");
        c.price = 28000;
        c.carLevel = 2;
        c.torque = 1650;
        c.topSpeed = 210;
        c.handling = 0.24f;
        c.gearDelay = 0.36f;
        c.offroad = 0.9f;
        c.weight = 1250;
        c.color = Rgb(200, 20, 30);
        c.rimID = "030";
        c.tireSizeID = "030";
        c.camber = 2.0f;
        c.suspensionHeight = 0.12f;
        c.viewDistance = 5.8f;
        c.carType = "COUPE";
        c.fuelType = "PETROL";
        c.cylinders = 6;
        c.engineFrequency = 50;
        c.pitchAtLevel0 = 1.6f;
        c.pointMultiplier = 1.15f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("050", "MESA WAGON", "wagon");
        c.price = 36000;
        c.carLevel = 2;
        c.torque = 1600;
        c.topSpeed = 200;
        c.handling = 0.2f;
        c.gearDelay = 0.4f;
        c.offroad = 1.2f;
        c.weight = 1450;
        c.color = Rgb(40, 110, 70);
        c.rimID = "040";
        c.tireSizeID = "040";
        c.viewDistance = 6.2f;
        c.carType = "ESTATE";
        c.fuelType = "DIESEL";
        c.engineFrequency = 47;
        c.pointMultiplier = 1.15f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("060", "BISON PICKUP", "pickup");
        c.price = 48000;
        c.carLevel = 3;
        c.torque = 2000;
        c.topSpeed = 190;
        c.handling = 0.14f;
        c.gearDelay = 0.46f;
        c.offroad = 1.8f;
        c.weight = 1900;
        c.color = Rgb(120, 30, 25);
        c.rimID = "050";
        c.tireSizeID = "060";
        c.suspensionHeight = 0.22f;
        c.viewDistance = 7.2f;
        c.carType = "PICKUP";
        c.fuelType = "DIESEL";
        c.cylinders = 8;
        c.engineFrequency = 38;
        c.pitchAtLevel0 = 1.35f;
        c.pointMultiplier = 1.2f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("070", "RIDGE SUV", "suv");
        c.price = 65000;
        c.carLevel = 3;
        c.torque = 2150;
        c.topSpeed = 205;
        c.handling = 0.17f;
        c.gearDelay = 0.42f;
        c.offroad = 2.0f;
        c.weight = 2000;
        c.color = Rgb(25, 25, 28);
        c.rimID = "060";
        c.tireSizeID = "050";
        c.suspensionHeight = 0.22f;
        c.viewDistance = 7.0f;
        c.carType = "SUV";
        c.fuelType = "HYBRID";
        c.cylinders = 6;
        c.engineFrequency = 45;
        c.pitchAtLevel0 = 1.45f;
        c.pointMultiplier = 1.25f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("080", "THUNDER V8", "muscle");
        c.price = 90000;
        c.carLevel = 4;
        c.torque = 2500;
        c.topSpeed = 240;
        c.handling = 0.2f;
        c.gearDelay = 0.34f;
        c.offroad = 0.9f;
        c.weight = 1600;
        c.color = Rgb(250, 110, 10);
        c.rimID = "070";
        c.tireSizeID = "030";
        c.suspensionHeight = 0.13f;
        c.viewDistance = 6.4f;
        c.carType = "MUSCLE";
        c.fuelType = "PETROL";
        c.cylinders = 8;
        c.engineFrequency = 36;
        c.pitchAtLevel0 = 1.5f;
        c.pointMultiplier = 1.35f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("090", "BREEZE ROADSTER", "roadster");
        c.price = 120000;
        c.carLevel = 4;
        c.torque = 2200;
        c.topSpeed = 235;
        c.handling = 0.32f;
        c.gearDelay = 0.3f;
        c.offroad = 0.8f;
        c.weight = 1100;
        c.color = Rgb(0, 150, 170);
        c.rimID = "080";
        c.tireSizeID = "030";
        c.camber = 1.0f;
        c.suspensionHeight = 0.11f;
        c.viewDistance = 5.4f;
        c.carType = "ROADSTER";
        c.fuelType = "PETROL";
        c.cylinders = 6;
        c.engineFrequency = 55;
        c.pitchAtLevel0 = 1.7f;
        c.pointMultiplier = 1.4f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("100", "DRIFT KING R", "coupe");
        c.bodyOverrides = {{"length", 4.45},
                           {"width", 1.84},
                           {"height", 1.30},
                           {"archFlare", 0.05},
                           {"groundClearance", 0.11}};
        c.price = 160000;
        c.carLevel = 5;
        c.torque = 2700;
        c.topSpeed = 260;
        c.handling = 0.3f;
        c.gearDelay = 0.28f;
        c.offroad = 0.85f;
        c.weight = 1280;
        c.color = Rgb(240, 240, 245);
        c.rimColor = Rgb(30, 30, 32);
        c.rimID = "090";
        c.tireSizeID = "020";
        c.camber = 4.0f;
        c.suspensionHeight = 0.1f;
        c.viewDistance = 5.8f;
        c.carType = "DRIFT COUPE";
        c.fuelType = "PETROL";
        c.cylinders = 6;
        c.engineFrequency = 60;
        c.pitchAtLevel0 = 1.8f;
        c.pointMultiplier = 1.5f;
        cars.push_back(c);
    }
    {
        CarDef c = Car("110", "STILETTO GT", "supercar");
        c.price = 250;
        c.diamondPrice = true;
        c.carLevel = 6;
        c.torque = 3000;
        c.topSpeed = 300;
        c.handling = 0.33f;
        c.gearDelay = 0.22f;
        c.offroad = 0.8f;
        c.weight = 1400;
        c.color = Rgb(255, 210, 0);
        c.rimColor = Rgb(25, 25, 25);
        c.caliperColor = Rgb(230, 180, 0);
        c.rimID = "040";
        c.tireSizeID = "020";
        c.suspensionHeight = 0.09f;
        c.viewDistance = 5.8f;
        c.carType = "SUPERCAR";
        c.fuelType = "PETROL";
        c.cylinders = 10;
        c.engineFrequency = 62;
        c.pitchAtLevel0 = 1.9f;
        c.pointMultiplier = 1.7f;
        c.gearRatios = {3.1f, 2.2f, 1.65f, 1.3f, 1.08f, 0.92f, 0.8f};
        cars.push_back(c);
    }
    {
        CarDef c = Car("120", "APEX HYPER", "supercar");
        c.bodyOverrides = {
            {"length", 4.70}, {"width", 2.04}, {"height", 1.12}, {"wheelbase", 2.75}, {"track", 1.70}};
        c.price = 600;
        c.diamondPrice = true;
        c.carLevel = 7;
        c.torque = 3400;
        c.topSpeed = 330;
        c.handling = 0.36f;
        c.gearDelay = 0.18f;
        c.offroad = 0.8f;
        c.weight = 1350;
        c.color = Rgb(90, 20, 160);
        c.rimColor = Rgb(180, 180, 190);
        c.caliperColor = Rgb(20, 160, 230);
        c.rimID = "060";
        c.tireSizeID = "010";
        c.suspensionHeight = 0.08f;
        c.viewDistance = 6.0f;
        c.carType = "HYPERCAR";
        c.fuelType = "HYBRID";
        c.cylinders = 12;
        c.engineFrequency = 66;
        c.pitchAtLevel0 = 2.0f;
        c.pointMultiplier = 2.0f;
        c.gearRatios = {3.0f, 2.15f, 1.62f, 1.3f, 1.08f, 0.93f, 0.82f};
        cars.push_back(c);
    }
    return cars;
}

}  // namespace

const std::vector<CarDef>& Cars() {
    static const std::vector<CarDef> cars = MakeCars();
    return cars;
}

const std::vector<RimDef>& Rims() {
    static const std::vector<RimDef> rims = {
        {"010", "steelie", "STEEL", 300},     {"020", "fiveStar", "STAR 5", 900},
        {"030", "split", "SPLIT", 1500},      {"040", "ySpoke", "Y-SPOKE", 2200},
        {"050", "dish", "DEEP DISH", 2800},   {"060", "turbine", "TURBINE", 3500},
        {"070", "straight", "CLASSIC", 4200}, {"080", "twisted", "TWISTER", 5000},
        {"090", "mesh", "MESH", 6500},        {"100", "multi", "MULTI", 8000},
        {"110", "disc", "AERO DISC", 9500},
    };
    return rims;
}

const std::vector<PartDef>& Spoilers() {
    static const std::vector<PartDef> parts = {
        {"010", "", "NONE", 0},        {"020", "lip", "LIP", 800},     {"030", "ducktail", "DUCKTAIL", 1500},
        {"040", "wing", "WING", 2600}, {"050", "gt", "GT WING", 4200},
    };
    return parts;
}

const std::vector<PartDef>& Hoods() {
    static const std::vector<PartDef> parts = {
        {"010", "stock", "STOCK", 0},
        {"020", "vented", "VENTED", 1200},
        {"030", "scooped", "SCOOPED", 2000},
        {"040", "carbon", "CARBON", 3500},
    };
    return parts;
}

}  // namespace dg::content
