/*
 * Builds message catalogues from two in-memory text blocks and the Envs the model tests run on.
 * Each catalogue is a function-local static made once on first use, so the pointer an Env keeps to
 * it stays valid after the Env is gone.
 */
#include "TestTexts.h"

#include "model/TextTables.h"

namespace modeltest {
namespace {

// Each line is a message number, a tab and its text; the second block's first line sets its base.
const char kEnglish[] =
    "16\tName\n"
    "61\tRelay modules\n62\tDimmer modules\n64\tTouch panels\n"
    "67\tNUVELO OUTPUTS\n68\tNUVELO OUTPUTS\n69\tNUVELO OUTPUTS\n70\tRelay module\n73\tCORAVIA Relay interface\n"
    "74\tDimmer outputs (8)\n100\tNone\n101\tSwitch\n105\tTimed function\n167\tContinuous dimming \n"
    "200\tInterfaces\n201\tInterface\n206\tAll\n212\tNot connected\n220\tTouch panels\n"
    "251\tRemote control MASTER functions\n258\tTouch panel Vantorix design 8 buttons\n"
    "261\tAnalog input interface\n266\tTouch panel Italy design 5 buttons\n"
    "267\tInput 1 to 8\n268\tInput 9 to 16\n269\tInput 17 to 24\n270\tInput 25 to 32\n271\tAnalog input 1 and 2\n"
    "311\tNo sensor\n925\tInputs\n1047\tOnce\n1059\tRoom\n"
    "1060\tNone\n1061\tKitchen\n1062\tLiving\n1063\tBedroom\n1064\tGarden\n"
    "1065\tMOTOR interface on CORAVIA\n1066\tMOTOR interfaces\n1245\tDimmerinterface on coravia (8 chan)\n"
    "1331\tAIRZONE Interface\n1332\tAIRZONE Sensor\n";

// Another language: the built-in inputs and rooms carry other names there.
const char kOther[] =
    "@base 20000\n16\tNom\n925\tEntrees\n267\tEntree 1 a 8\n268\tEntree 9 a 16\n269\tEntree 17 a 24\n"
    "270\tEntree 25 a 32\n271\tEntree analogique 1 et 2\n1061\tCuisine\n";

}  // namespace

const model::MessageCatalog& Catalog(model::Program program) {
  static const auto configuration = model::MessageCatalog::FromFiles({kEnglish, kOther}, model::Program::Configuration);
  static const auto clock = model::MessageCatalog::FromFiles({kEnglish, kOther}, model::Program::Clock);
  // Any program other than Clock gets the configuration catalogue.
  return program == model::Program::Clock ? clock : configuration;
}

model::Env MakeEnv(model::Program program) {
  model::Env env;
  env.program = program;
  env.messages = &Catalog(program);
  // The tables are filled after the catalogue is set, since the fill reads its texts through
  // env.messages.
  model::FillTextTables(env);
  return env;
}

model::Env MakeShippedEnv() {
  // Static, so the locale pointer stored in every returned Env outlives that Env.
  static const platform::FixedLocale dot('.');
  model::Env env;
  env.locale = &dot;
  model::FillTextTables(env);
  return env;
}

}  // namespace modeltest
